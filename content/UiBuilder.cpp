/*
 * Turns boxes given in 1280x720 layout units into scene objects with anchors, images, text and
 * buttons. Most elements are created under their parent and then go through Place, which looks at
 * that parent to choose anchors, so a tree has to be built from the top down. FullPanel skips
 * Place and stretches instead. The richer pieces reuse the simple ones: HiddenModal is made of
 * panels and labels, Icon of a Block, and the bound buttons of MakeButton.
 */
#include "content/UiBuilder.h"

#include <any>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPanel.h"
#include "game/services/BannerSpace.h"

namespace content {

using engine::Vector2;
using engine::Vector4;

const Vector4 UiBuilder::kBackdrop{0.09f, 0.11f, 0.16f, 1.0f};
const Vector4 UiBuilder::kPanel{0.16f, 0.19f, 0.27f, 1.0f};
const Vector4 UiBuilder::kPopup{0.22f, 0.26f, 0.36f, 1.0f};
const Vector4 UiBuilder::kButton{0.27f, 0.45f, 0.78f, 1.0f};
const Vector4 UiBuilder::kAccent{0.95f, 0.68f, 0.16f, 1.0f};
const Vector4 UiBuilder::kDanger{0.78f, 0.27f, 0.25f, 1.0f};
const Vector4 UiBuilder::kTextLight{0.96f, 0.96f, 0.98f, 1.0f};
const Vector4 UiBuilder::kTextDark{0.08f, 0.08f, 0.1f, 1.0f};

namespace {

// Whether a parent spans the whole screen along one axis (0 x, 1 y): a canvas, or a rectangle
// stretched edge to edge inside such a parent.
bool SpansScreen(const engine::SceneObject& parent, int axis) {
  if (parent.GetComponent<engine::Canvas>() != nullptr) return true;
  const auto* rect = parent.GetComponent<engine::RectTransform>();
  if (rect == nullptr) return false;
  // Only the parent's own anchors count, and each axis is judged alone: a strip as wide as the
  // layout but 60 high spans x and not y.
  return rect->AnchorMin()[axis] == 0.0f && rect->AnchorMax()[axis] == 1.0f;
}

// Along one axis of a parent that spans the screen: an element as long as the layout stretches
// with the screen; one in the outer part keeps its distance to the nearer edge; the middle
// part stays centred. Elsewhere elements keep to their parent's centre.
struct AxisPlace {
  float anchorMin = 0.5f, anchorMax = 0.5f, position = 0.0f, size = 0.0f;
};
// Returns anchors, position and size for one axis. Centre is measured from the parent's centre,
// extent is the layout's length on this axis, and edgeZone is how far out an element must be to
// stick to an edge.
AxisPlace PlaceOnAxis(bool spans, float centre, float size, float extent, float edgeZone) {
  if (!spans) return {0.5f, 0.5f, centre, size};
  // Tested before the edge cases, so a full-length element stretches even when it is off centre.
  // With stretched anchors the size is a difference from the parent: 1280 of 1280 gives 0, and
  // 1300 gives 20 of overhang.
  if (size >= extent) return {0.0f, 1.0f, centre, size - extent};
  // The position is re-based from the centre to the edge. In a width of 1280, a centre of -500
  // becomes -500 + 640 = 140 from the left edge, and 500 becomes -140 from the right edge.
  if (centre <= -edgeZone) return {0.0f, 0.0f, centre + extent * 0.5f, size};
  if (centre >= edgeZone) return {1.0f, 1.0f, centre - extent * 0.5f, size};
  return {0.5f, 0.5f, centre, size};
}

// Adds the RectTransform itself, so call it once on a new object that already has its parent. An
// object without a parent is placed by its centre.
engine::RectTransform& Place(engine::SceneObject& o, UiBuilder::Box box) {
  auto& rect = o.AddComponent<engine::RectTransform>();
  const engine::Transform* parentTransform = o.GetTransform().Parent();
  const engine::SceneObject* parent = parentTransform != nullptr ? &parentTransform->Owner() : nullptr;
  const bool spansX = parent != nullptr && SpansScreen(*parent, 0);
  const bool spansY = parent != nullptr && SpansScreen(*parent, 1);
  // Controls sit in corners and along edges; headers and footers in the outer third.
  const AxisPlace x = PlaceOnAxis(spansX, box.x, box.w, UiBuilder::kWidth, UiBuilder::kWidth / 6.0f);
  // The zones differ by axis: x sticks to a side from 1280 / 6, about 213, off centre, but y only
  // from 720 / 3 = 240. A label at y 200 therefore stays centred, while one at 300 keeps 60 below
  // the top.
  const AxisPlace y = PlaceOnAxis(spansY, box.y, box.h, UiBuilder::kHeight, UiBuilder::kHeight / 3.0f);
  rect.SetAnchors(Vector2(x.anchorMin, y.anchorMin), Vector2(x.anchorMax, y.anchorMax));
  rect.SetSizeDelta(Vector2(x.size, y.size));
  rect.SetAnchoredPosition(Vector2(x.position, y.position));
  return rect;
}

}  // namespace

engine::SceneObject& UiBuilder::MakeCanvas(engine::Scene& scene, const std::string& name, int sortOrder,
                                           float minWidth) {
  engine::SceneObject& o = scene.CreateObject(name);
  auto& canvas = o.AddComponent<engine::Canvas>();
  // The fit uses minWidth in place of kWidth, but Place still computes with 1280, so a smaller
  // minWidth does not move the edge zones.
  canvas.SetScaleToFit(Vector2(minWidth, kHeight));
  canvas.SetSortOrder(sortOrder);
  return o;
}

engine::SceneObject& UiBuilder::BannerStrip(engine::Scene& scene, std::initializer_list<engine::SceneObject*> below) {
  engine::SceneObject& canvas = scene.CreateObject("BannerCanvas");
  canvas.AddComponent<engine::Canvas>();  // in pixels, as the banner is
  engine::SceneObject& strip = scene.CreateObject("BannerImage", &canvas.GetTransform());
  strip.AddComponent<engine::RectTransform>();
  // Takes no raycasts, so the strip does not catch clicks meant for what lies behind it.
  strip.AddComponent<engine::Image>(Vector4(0.06f, 0.07f, 0.09f, 1.0f)).SetRaycastTarget(false);
  auto& space = strip.AddComponent<game::BannerSpace>();
  for (engine::SceneObject* o : below) {
    // Objects without a Canvas are skipped silently, so pass canvas objects rather than panels
    // inside them. The pointers themselves must not be null.
    if (auto* c = o->GetComponent<engine::Canvas>()) space.canvases.emplace_back(c);
  }
  return strip;
}

engine::SceneObject& UiBuilder::FullPanel(engine::SceneObject& parent, const std::string& name,
                                          const Vector4& colour, float inset) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  // Stretched on both axes whatever the parent is, so inside a small Group it fills the Group, not
  // the screen.
  o.AddComponent<engine::RectTransform>().Stretch(inset);
  o.AddComponent<engine::Image>(colour);
  o.AddComponent<engine::UiPanel>();
  return o;
}

engine::SceneObject& UiBuilder::Panel(engine::SceneObject& parent, const std::string& name, Box box,
                                      const Vector4& colour) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  Place(o, box);
  o.AddComponent<engine::Image>(colour);
  o.AddComponent<engine::UiPanel>();
  return o;
}

engine::SceneObject& UiBuilder::Group(engine::SceneObject& parent, const std::string& name, Box box) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  Place(o, box);
  return o;
}

engine::SceneObject& UiBuilder::Block(engine::SceneObject& parent, const std::string& name, Box box,
                                      const Vector4& colour) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  Place(o, box);
  auto& image = o.AddComponent<engine::Image>(colour);
  image.SetRaycastTarget(false);  // decoration never swallows a click
  return o;
}

engine::SceneObject& UiBuilder::Icon(engine::SceneObject& parent, const std::string& name, std::string_view sprite,
                                     Box box) {
  engine::SceneObject& o = Block(parent, name, box, Vector4(1.0f));
  // Block has just added the Image, so this lookup finds one.
  o.GetComponent<engine::Image>()->SetSprite(std::string(sprite));
  return o;
}

UiBuilder::Modal UiBuilder::HiddenModal(engine::SceneObject& canvas, const std::string& name, const std::string& title,
                                        const std::string& text) {
  engine::SceneObject& root = FullPanel(canvas, name, engine::Vector4(0.0f, 0.0f, 0.0f, 0.55f));
  engine::SceneObject& box = Panel(root, "Box", {0, 0, 680, 340}, kPopup);
  // In the box, 340 high, the title covers 140 down to 80 and the text 75 down to -15, which
  // leaves everything from there to -170 for the caller's buttons.
  Label(box, name + "Title", title, {0, 110, 620, 60}, 36.0f, kAccent);
  // With no text the label is not created at all, so a lookup of that name finds nothing.
  if (!text.empty()) Label(box, name + "Text", text, {0, 30, 620, 90}, 26.0f);
  root.SetActive(false);
  return {root, box};
}

// Climbs a single level, so the group must be a direct child of the canvas; from a deeper object
// this returns its parent, not the canvas.
engine::SceneObject& UiBuilder::CanvasOf(engine::SceneObject& hud) {
  engine::Transform* parent = hud.GetTransform().Parent();
  return parent != nullptr ? parent->Owner() : hud;
}

engine::Text& UiBuilder::Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                               Box box, float size, const Vector4& colour) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  Place(o, box);
  auto& label = o.AddComponent<engine::Text>(text, size);
  label.SetColour(colour);
  // Light text gets a dark rim, so it reads over the sky and the city as well as on panels.
  const float luma = colour.r * 0.3f + colour.g * 0.59f + colour.b * 0.11f;
  // The weights sum to 1, so luma runs from 0 to 1 for ordinary colours. kTextLight gives about
  // 0.96 and kAccent about 0.70, so both get the rim; kTextDark gives about 0.08 and does not.
  if (luma > 0.5f) label.SetOutline(Vector4(0.0f, 0.0f, 0.0f, 0.85f));
  return label;
}

engine::Button& UiBuilder::MakeButton(engine::SceneObject& parent, const std::string& name,
                                      const std::string& label, Box box, const Vector4& colour, float textSize) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  Place(o, box);
  o.AddComponent<engine::Image>(colour);
  auto& button = o.AddComponent<engine::Button>();
  // A margin each side, so a long label never touches the button's edge.
  Label(o, "Label", label, Box{0.0f, 0.0f, box.w - 16.0f, box.h}, textSize);
  return button;
}

engine::Button& UiBuilder::Bound(engine::SceneObject& parent, const std::string& name, const std::string& label,
                                 Box box, engine::Component& target, const std::string& method) {
  engine::Button& button = MakeButton(parent, name, label, box);
  // The method is a plain string here, so a misspelt or renamed one still compiles; prefer the
  // member function overload where the type is known.
  button.AddBinding(target, method);
  return button;
}

engine::Button& UiBuilder::BoundInt(engine::SceneObject& parent, const std::string& name,
                                    const std::string& label, Box box, engine::Component& target,
                                    const std::string& method, int argument) {
  engine::Button& button = MakeButton(parent, name, label, box);
  // The std::any holds exactly an int, so it can be read back only as an int, not as a long or an
  // enum.
  button.AddBinding(target, method, std::any(argument));
  return button;
}

engine::Slider& UiBuilder::Bar(engine::SceneObject& parent, const std::string& name, Box box, float maxValue) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  Place(o, box);
  // Starts empty, and maxValue is in the caller's own units, such as seconds for a bar that fills
  // by one each second.
  auto& slider = o.AddComponent<engine::Slider>(0.0f, maxValue, 0.0f);
  // A caller that wants a control has to switch this back on, as the look sensitivity slider does.
  slider.SetInteractable(false);  // a progress bar, not a control
  return slider;
}

}  // namespace content

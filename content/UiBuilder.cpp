#include "content/UiBuilder.h"

#include <any>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiPanel.h"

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

engine::RectTransform& Place(engine::SceneObject& o, UiBuilder::Box box) {
  auto& rect = o.AddComponent<engine::RectTransform>();
  rect.SetSizeDelta(Vector2(box.w, box.h));
  rect.SetAnchoredPosition(Vector2(box.x, box.y));
  return rect;
}

}  // namespace

engine::SceneObject& UiBuilder::MakeCanvas(engine::Scene& scene, const std::string& name, int sortOrder) {
  engine::SceneObject& o = scene.CreateObject(name);
  auto& canvas = o.AddComponent<engine::Canvas>();
  canvas.SetReferenceResolution(Vector2(kWidth, kHeight), 0.5f);
  canvas.SetSortOrder(sortOrder);
  return o;
}

engine::SceneObject& UiBuilder::FullPanel(engine::SceneObject& parent, const std::string& name,
                                          const Vector4& colour, float inset) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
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

engine::Text& UiBuilder::Label(engine::SceneObject& parent, const std::string& name, const std::string& text,
                               Box box, float size, const Vector4& colour) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  Place(o, box);
  auto& label = o.AddComponent<engine::Text>(text, size);
  label.SetColour(colour);
  return label;
}

engine::Button& UiBuilder::MakeButton(engine::SceneObject& parent, const std::string& name,
                                      const std::string& label, Box box, const Vector4& colour, float textSize) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  Place(o, box);
  o.AddComponent<engine::Image>(colour);
  auto& button = o.AddComponent<engine::Button>();
  Label(o, "Label", label, Box{0.0f, 0.0f, box.w, box.h}, textSize);
  return button;
}

engine::Button& UiBuilder::Bound(engine::SceneObject& parent, const std::string& name, const std::string& label,
                                 Box box, engine::Component& target, const std::string& method) {
  engine::Button& button = MakeButton(parent, name, label, box);
  button.AddBinding(target, method);
  return button;
}

engine::Button& UiBuilder::BoundInt(engine::SceneObject& parent, const std::string& name,
                                    const std::string& label, Box box, engine::Component& target,
                                    const std::string& method, int argument) {
  engine::Button& button = MakeButton(parent, name, label, box);
  button.AddBinding(target, method, std::any(argument));
  return button;
}

engine::Slider& UiBuilder::Bar(engine::SceneObject& parent, const std::string& name, Box box, float maxValue) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  Place(o, box);
  auto& slider = o.AddComponent<engine::Slider>(0.0f, maxValue, 0.0f);
  slider.SetInteractable(false);  // a progress bar, not a control
  return slider;
}

}  // namespace content

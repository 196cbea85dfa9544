#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// A layout rectangle plus the map from its space to canvas units (p * scale + offset), which
// carries the local scales of the element and of its ancestors.
struct Frame {
  RectTransform::Rect rect;
  Vector2 scale{1.0f};
  Vector2 offset{0.0f};
};

struct Walker {
  float pixel;     // pixels per canvas unit
  Vector2 origin;  // the screen point of the canvas's (0, 0), its bottom-left corner
  std::vector<UiLayout::Placed>* out;
  const SceneObject* only = nullptr;  // when set, place just this object's elements

  UiElement::Placement Place(const Frame& f) const {
    const Vector2 a = f.rect.min * f.scale + f.offset;
    const Vector2 b = f.rect.max * f.scale + f.offset;
    // Canvas y grows upwards, screen y downwards.
    const Vector2 lo(origin.x + std::min(a.x, b.x) * pixel, origin.y - std::max(a.y, b.y) * pixel);
    const Vector2 hi(origin.x + std::max(a.x, b.x) * pixel, origin.y - std::min(a.y, b.y) * pixel);
    return UiElement::Placement{UiDrawList::Rect{lo, hi}, pixel * std::abs(f.scale.y)};
  }

  void Walk(const SceneObject& object, const Frame& parent, bool isCanvasRoot) {
    if (!object.IsAlive() || !object.IsActiveInHierarchy()) return;
    Frame f = parent;
    if (!isCanvasRoot) {
      if (const Canvas* nested = object.GetComponent<Canvas>(); nested != nullptr && !nested->IsEnabled()) return;
      if (const RectTransform* rt = object.GetComponent<RectTransform>()) {
        f.rect = rt->RectIn(parent.rect);
        const Vector3& ls = object.GetTransform().LocalScale();
        const Vector2 s(ls.x, ls.y);
        const Vector2 pivotAt = f.rect.min + f.rect.Size() * rt->Pivot();
        f.offset = parent.scale * (pivotAt - pivotAt * s) + parent.offset;
        f.scale = parent.scale * s;
      }
    }
    if (only == nullptr || only == &object) {
      for (const auto& c : object.Components()) {
        auto* e = dynamic_cast<UiElement*>(c.get());
        if (e != nullptr && e->IsActiveAndEnabled()) out->push_back({e, Place(f)});
      }
    }
    for (const Transform* child : object.GetTransform().Children()) Walk(child->Owner(), f, false);
  }
};

// Canvases below another canvas belong to it, switched on or not.
bool IsRootCanvas(const Canvas& canvas) {
  for (const Transform* t = canvas.GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    if (t->Owner().GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

// The switched-on root canvases of those scenes in hierarchy order (later ones paint on top),
// from the canvas registry: the scene itself is not walked.
std::vector<const Canvas*> RootCanvases(const std::vector<const Scene*>& scenes, bool worldSpace) {
  std::vector<const Canvas*> canvases;
  for (const Canvas* c : Registered<Canvas>()) {
    if (c->IsWorldSpace() != worldSpace || !IsRootCanvas(*c)) continue;
    if (std::find(scenes.begin(), scenes.end(), &c->Owner().GetScene()) == scenes.end()) continue;
    canvases.push_back(c);
  }
  HierarchyOrder::Sort(canvases);
  return canvases;
}

std::vector<const Canvas*> SortedCanvases(const std::vector<const Scene*>& scenes) {
  std::vector<const Canvas*> canvases = RootCanvases(scenes, false);
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
  return canvases;
}

void WalkCanvas(const Canvas& canvas, int width, int height, std::vector<UiLayout::Placed>& out,
                const SceneObject* only) {
  Walker w{canvas.ScaleFactor(width, height), Vector2(0.0f, static_cast<float>(height)), &out, only};
  Frame root;
  root.rect.max = canvas.Size(width, height);
  w.Walk(canvas.Owner(), root, true);
}

// Where a world-space canvas lands on the screen: flat and upright, as big as one canvas unit
// looks at the depth of its pivot. Empty when it is behind the camera, past its far plane or
// wholly off the screen.
struct WorldCard {
  const Canvas* canvas;
  Vector2 origin;  // screen point of the canvas's bottom-left corner
  float pixel;     // pixels per canvas unit
  float depth;     // distance in front of the camera
};

std::optional<WorldCard> Project(const Canvas& canvas, const Camera& camera, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const Transform& t = canvas.GetTransform();
  const float aspect = static_cast<float>(width) / static_cast<float>(height);
  const Matrix4 projection = glm::perspective(glm::radians(camera.VerticalFieldOfView(aspect)), aspect,
                                              camera.nearClipPlane, camera.farClipPlane);
  const Vector4 clip = projection * camera.ViewMatrix() * Vector4(t.Position(), 1.0f);
  if (clip.w < camera.nearClipPlane || clip.w > camera.farClipPlane) return std::nullopt;
  const Vector2 screen(static_cast<float>(width), static_cast<float>(height));
  const Vector2 pivotAt = Vector2(clip.x / clip.w + 1.0f, 1.0f - clip.y / clip.w) * 0.5f * screen;
  const float unit = std::abs(t.LossyScale().y);  // world units per canvas unit
  const float pixel = unit * projection[1][1] * screen.y * 0.5f / clip.w;
  const Vector2 size = canvas.WorldSize() * pixel;
  const Vector2 pivot = canvas.WorldPivot();
  const Vector2 origin(pivotAt.x - pivot.x * size.x, pivotAt.y + pivot.y * size.y);
  const bool offScreen = origin.x > screen.x || origin.x + size.x < 0.0f || origin.y < 0.0f ||
                         origin.y - size.y > screen.y;
  if (offScreen || !(pixel > 0.0f)) return std::nullopt;
  return WorldCard{&canvas, origin, pixel, clip.w};
}

}  // namespace

const std::vector<const Scene*>& UiLayout::LoadedScenes() {
  static std::vector<const Scene*> loaded;  // main thread only, like all UI
  SceneManager& scenes = Runtime::Current().Scenes();
  loaded.assign({&scenes.Active(), &scenes.Persistent()});
  return loaded;
}

std::vector<UiLayout::Placed> UiLayout::Collect(const std::vector<const Scene*>& scenes, int width, int height) {
  std::vector<Placed> out;
  for (const Canvas* canvas : SortedCanvases(scenes)) WalkCanvas(*canvas, width, height, out, nullptr);
  return out;
}

std::vector<UiLayout::Placed> UiLayout::CollectWorld(const std::vector<const Scene*>& scenes, int width, int height) {
  std::vector<Placed> out;
  const Camera* camera = Camera::Main();
  if (camera == nullptr) return out;
  std::vector<WorldCard> cards;
  for (const Canvas* canvas : RootCanvases(scenes, true)) {
    if (auto card = Project(*canvas, *camera, width, height)) cards.push_back(*card);
  }
  // Sort order first, as on the screen; within one, the far cards under the near ones.
  std::stable_sort(cards.begin(), cards.end(), [](const WorldCard& a, const WorldCard& b) {
    if (a.canvas->SortOrder() != b.canvas->SortOrder()) return a.canvas->SortOrder() < b.canvas->SortOrder();
    return a.depth > b.depth;
  });
  for (const WorldCard& card : cards) {
    Walker w{card.pixel, card.origin, &out, nullptr};
    Frame root;
    root.rect.max = card.canvas->WorldSize();
    w.Walk(card.canvas->Owner(), root, true);
  }
  return out;
}

std::optional<UiDrawList::Rect> UiLayout::ScreenRect(const SceneObject& object, int width, int height) {
  const Canvas* canvas = nullptr;
  // The root canvas: the top-most canvas above the object.
  for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
    if (const Canvas* c = t->Owner().GetComponent<Canvas>()) canvas = c;
  }
  if (canvas == nullptr || canvas->IsWorldSpace() || !canvas->IsActiveAndEnabled()) return std::nullopt;
  std::vector<Placed> out;
  WalkCanvas(*canvas, width, height, out, &object);
  if (out.empty()) return std::nullopt;
  return out.front().placement.rect;
}

}  // namespace engine

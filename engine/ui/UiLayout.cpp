#include "engine/ui/UiLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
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
  float pixel;        // pixels per canvas unit
  float screenHeight;
  std::vector<UiLayout::Placed>* out;
  const SceneObject* only = nullptr;  // when set, place just this object's elements

  UiElement::Placement Place(const Frame& f) const {
    const Vector2 a = f.rect.min * f.scale + f.offset;
    const Vector2 b = f.rect.max * f.scale + f.offset;
    // Canvas y grows upwards, screen y downwards.
    const Vector2 lo(std::min(a.x, b.x) * pixel, screenHeight - std::max(a.y, b.y) * pixel);
    const Vector2 hi(std::max(a.x, b.x) * pixel, screenHeight - std::min(a.y, b.y) * pixel);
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

void FindRootCanvases(const SceneObject& object, std::vector<const Canvas*>& out) {
  if (!object.IsAlive() || !object.IsActiveInHierarchy()) return;
  if (const Canvas* c = object.GetComponent<Canvas>()) {
    if (c->IsActiveAndEnabled() && !c->IsWorldSpace()) out.push_back(c);
    return;  // canvases below it belong to it
  }
  for (const Transform* child : object.GetTransform().Children()) FindRootCanvases(child->Owner(), out);
}

std::vector<const Canvas*> SortedCanvases(const std::vector<const Scene*>& scenes) {
  std::vector<const Canvas*> canvases;
  for (const Scene* scene : scenes) {
    for (const SceneObject* root : scene->Roots()) FindRootCanvases(*root, canvases);
  }
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
  return canvases;
}

void WalkCanvas(const Canvas& canvas, int width, int height, std::vector<UiLayout::Placed>& out,
                const SceneObject* only) {
  Walker w{canvas.ScaleFactor(width, height), static_cast<float>(height), &out, only};
  Frame root;
  root.rect.max = canvas.Size(width, height);
  w.Walk(canvas.Owner(), root, true);
}

}  // namespace

std::vector<const Scene*> UiLayout::LoadedScenes() {
  SceneManager& scenes = Runtime::Current().Scenes();
  return {&scenes.Active(), &scenes.Persistent()};
}

std::vector<UiLayout::Placed> UiLayout::Collect(const std::vector<const Scene*>& scenes, int width, int height) {
  std::vector<Placed> out;
  for (const Canvas* canvas : SortedCanvases(scenes)) WalkCanvas(*canvas, width, height, out, nullptr);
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

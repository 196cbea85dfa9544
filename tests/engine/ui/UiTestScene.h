#pragma once
#include <string>

#include "engine/input/InputState.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace ui_test {

// Screen 1280 x 720 (the input's default), canvas in pixels, origin bottom-left.
inline engine::SceneObject& MakeCanvas(engine::Scene& scene, const std::string& name, int sortOrder = 0) {
  engine::SceneObject& o = scene.CreateObject(name);
  o.AddComponent<engine::Canvas>().SetSortOrder(sortOrder);
  return o;
}

// A rectangle with its lower-left corner at (x, y) in canvas pixels (+y up).
inline engine::RectTransform& Place(engine::SceneObject& o, float x, float y, float w, float h) {
  auto& rt = o.AddComponent<engine::RectTransform>();
  rt.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rt.SetPivot({0.0f, 0.0f});
  rt.SetSizeDelta({w, h});
  rt.SetAnchoredPosition({x, y});
  return rt;
}

inline engine::Button& MakeButton(engine::SceneObject& parent, const std::string& name, float x, float y,
                                  float w = 200.0f, float h = 80.0f) {
  engine::SceneObject& o = parent.GetScene().CreateObject(name, &parent.GetTransform());
  Place(o, x, y, w, h);
  o.AddComponent<engine::Image>(engine::Vector4(0.3f, 0.4f, 0.9f, 1.0f));
  return o.AddComponent<engine::Button>();
}

// Screen point (origin top-left) of a canvas point (origin bottom-left) on a 720-pixel screen.
inline engine::Vector2 Screen(float x, float y) { return {x, 720.0f - y}; }

// One whole mouse click at a canvas point, spread over two frames like a real one.
template <typename Ctx>
void ClickAt(Ctx& ctx, float x, float y) {
  engine::InputState& in = engine::InputState::Current();
  in.BeginFrame();
  in.SetPointer(Screen(x, y));
  in.PressPointer(0);
  ctx.StepFrames(1);
  in.BeginFrame();
  in.ReleasePointer(0);
  ctx.StepFrames(1);
}

}  // namespace ui_test

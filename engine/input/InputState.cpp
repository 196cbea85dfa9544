/*
 * Keeps what is held apart from what changed this frame. Presses and releases update both, and
 * BeginFrame clears only the changes, so it must run before the frame's input is reported. Queries
 * just look the state up, and an unknown key or a button or axis out of range reads as false or
 * zero.
 */
#include "engine/input/InputState.h"

#include "engine/scene/Runtime.h"

namespace engine {

InputState& InputState::Current() {
  if (Runtime::HasCurrent()) {
    Services& services = Runtime::Current().GetServices();
    if (InputState* s = services.Get<InputState>()) return *s;
    // The first request within a runtime creates the state and registers it, so later calls find
    // the same one.
    services.Set(std::make_shared<InputState>());
    return *services.Get<InputState>();
  }
  static InputState fallback;
  return fallback;
}

void InputState::BeginFrame() {
  down_.clear();
  up_.clear();
  pointerDown_.fill(false);
  pointerUp_.fill(false);
  // Taken before the new position is reported, so PointerDelta() covers this frame's motion only.
  previousPointer_ = pointer_;
  typed_.clear();
  // Ended touches are gone; the rest are no longer "began".
  std::erase_if(touches_, [](const Touch& t) { return t.ended; });
  for (Touch& t : touches_) t.began = false;
}

void InputState::PressKey(std::string_view key) {
  std::string k(key);
  // Repeated presses of a held key fail to insert, so they do not count as going down again.
  if (held_.insert(k).second) down_.insert(k);
}

void InputState::ReleaseKey(std::string_view key) {
  std::string k(key);
  // A key pressed and released within one frame reads as both down and up, though no longer held.
  if (held_.erase(k) > 0) up_.insert(k);
}

void InputState::SetPointer(const Vector2& screenPosition) { pointer_ = screenPosition; }

void InputState::PressPointer(int button) {
  if (button < 0 || button > 2) return;
  if (!pointerHeld_[button]) pointerDown_[button] = true;
  pointerHeld_[button] = true;
}

void InputState::ReleasePointer(int button) {
  if (button < 0 || button > 2) return;
  if (pointerHeld_[button]) pointerUp_[button] = true;
  pointerHeld_[button] = false;
}

void InputState::SetScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
}

void InputState::SetGamepadAxis(int axis, float value) {
  if (axis >= 0 && axis < 4) axes_[axis] = value;
}

bool InputState::GetKey(std::string_view key) const { return held_.count(std::string(key)) != 0; }
bool InputState::GetKeyDown(std::string_view key) const { return down_.count(std::string(key)) != 0; }
bool InputState::GetKeyUp(std::string_view key) const { return up_.count(std::string(key)) != 0; }
bool InputState::GetPointer(int button) const { return button >= 0 && button < 3 && pointerHeld_[button]; }
bool InputState::GetPointerDown(int button) const { return button >= 0 && button < 3 && pointerDown_[button]; }
bool InputState::GetPointerUp(int button) const { return button >= 0 && button < 3 && pointerUp_[button]; }
float InputState::GamepadAxis(int axis) const { return axis >= 0 && axis < 4 ? axes_[axis] : 0.0f; }

}  // namespace engine

/*
 * Builds a fresh ControlState on each read: the named axes and buttons come first, then ReadLook
 * adds the view's turn from a pointer drag and the gamepad. Player() hands out one shared
 * instance, so a change to its sensitivities reaches everyone who reads through it.
 */
#include "kits/control/PlayerControlInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/InputState.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "kits/touch_controls/TouchControls.h"

namespace kits {
namespace {
constexpr float kStickDeadZone = 0.19f;
// A full swipe's "Mouse Y" climbs at full rate from half of it.
constexpr float kSwipeClimb = 0.5f;
}  // namespace

PlayerControlInput& PlayerControlInput::Player() {
  static PlayerControlInput player;
  return player;
}

ControlState PlayerControlInput::Read() const {
  ControlState out;
  out.throttle = TouchControls::GetAxis("Vertical");
  out.steer = TouchControls::GetAxis("Horizontal");
  out.steerHeld = TouchControls::GetAxisRaw("Horizontal") != 0.0f;
  out.jump = TouchControls::GetButton("Jump");
  out.jumpPressed = TouchControls::GetButtonDown("Jump");
  out.handbrake = out.jump;
  out.run = TouchControls::GetButton("Fire3");
  out.fire = TouchControls::GetButton("Fire1");
  out.aim = TouchControls::GetButton("Fire2");
  out.cruise = out.fire;
  // Needs jump, run and fire filled in above. Jump and Fire3 together cancel to 0; Jump with a
  // swipe adding 0.5 makes 1.5, clamped to 1 below.
  float climb = (out.jump ? 1.0f : 0.0f) - (out.run ? 1.0f : 0.0f);
  if (out.fire) climb += std::clamp(TouchControls::GetAxis("Mouse Y") * kSwipeClimb, -1.0f, 1.0f);
  out.climb = std::clamp(climb, -1.0f, 1.0f);
  ReadLook(out);
  return out;
}

void PlayerControlInput::ReadLook(ControlState& out) const {
  const engine::InputState& in = engine::InputState::Current();
  // Motion on the frame of the press came before it: only a button already held drags.
  bool dragging = false;
  for (int button = 0; button < 3; ++button) dragging = dragging || (in.GetPointer(button) && !in.GetPointerDown(button));
  if (dragging && !engine::UiSystem::Current().IsPointerOverUi(-1)) {
    const engine::Vector2 d = in.PointerDelta();  // pixels, +y down
    out.lookYaw += d.x * mouseDegreesPerPixel;
    out.lookPitch += d.y * mouseDegreesPerPixel;
  }
  if (in.GamepadConnected()) {
    const float dt = engine::Time::UnscaledDeltaTime();
    const float x = in.GamepadAxis(2), y = in.GamepadAxis(3);  // +y up
    // A stick gives a rate, so it is scaled by time, unlike the drag's pixels: 0.5 held for 0.02 s
    // turns 1.5 degrees. The dead zone is not subtracted, so turning starts at about 28 degrees
    // per second.
    if (std::abs(x) > kStickDeadZone) out.lookYaw += x * stickDegreesPerSecond * dt;
    // Subtracted because stick up is positive while positive pitch tilts down.
    if (std::abs(y) > kStickDeadZone) out.lookPitch -= y * stickDegreesPerSecond * dt;
  }
}

}  // namespace kits

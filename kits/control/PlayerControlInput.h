#pragma once
#include "kits/control/ControlState.h"

namespace kits {

// The player's side of the controls: turns this frame's keys, mouse, gamepad and on-screen
// joystick and buttons (all read through the touch controls) into a ControlState. The
// controllers that follow the player read it through Player(); an AI fills its own state
// instead and hands it to the controller.
//
//   throttle, steer   "Vertical", "Horizontal" (W/S, A/D, arrows, left stick, on-screen stick)
//   steerHeld         "Horizontal" unsmoothed is off zero
//   jump, handbrake   "Jump" held (Space, Gamepad North); jumpPressed: went down this frame
//   run, fire, aim    "Fire3" (Left Shift), "Fire1" (Left Ctrl, left mouse), "Fire2" held
//   climb             Jump up, Fire3 down, and while Fire1 is held a swipe up or down
//   cruise            "Fire1" held: on a touch screen the flyer flies while a finger is held
//   lookYaw/Pitch     a drag with a mouse button already held (not begun on the UI), or the
//                     gamepad's right stick
class PlayerControlInput {
 public:
  float mouseDegreesPerPixel = 0.25f;
  float stickDegreesPerSecond = 150.0f;

  // The state from the current frame's input phase; the same all frame long.
  ControlState Read() const;
  void Write(ControlState& out) const { out = Read(); }

  // The player's input, as the controllers that follow the player read it.
  static PlayerControlInput& Player();

 private:
  void ReadLook(ControlState& out) const;
};

}  // namespace kits

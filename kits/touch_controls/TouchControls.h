#pragma once
#include <string_view>

namespace kits {

// What game code reads of the player's controls, whatever feeds them: keyboard (WASD and
// arrows), mouse, gamepad, or the on-screen joystick and buttons. Values are those of the
// current frame's input phase.
//   Axes: "Horizontal", "Vertical" (-1..1, +right, +up), "Mouse X", "Mouse Y" (motion this frame).
//   Buttons: "Fire1"/"Fire" (Left Ctrl, left mouse button, Gamepad South), "Fire2" (Left Alt,
//   right mouse button, Gamepad East), "Fire3" (Left Shift, middle mouse button, Gamepad West),
//   "Jump" (Space, Gamepad North), plus any name an on-screen button feeds.
// Mouse buttons and mouse motion do not count while a press that began on the UI is held.
class TouchControls {
 public:
  static float GetAxis(std::string_view name);
  static float GetAxisRaw(std::string_view name);
  static bool GetButton(std::string_view name);
  static bool GetButtonDown(std::string_view name);
  static bool GetButtonUp(std::string_view name);
  // Key names as the input reports them: "T", "M", "Left Shift", "Up Arrow" ...
  static bool GetKey(std::string_view key);
  static bool GetKeyDown(std::string_view key);
  static bool GetKeyUp(std::string_view key);

  static void ShowJoystick(bool show);
  static void SetCursorVisible(bool visible);
  static bool IsCursorVisible();
};

}  // namespace kits

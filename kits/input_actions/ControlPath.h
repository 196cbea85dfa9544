#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class InputState;
}

namespace kits {

/// The controls an action asset may bind, by path, read from the frame's raw input
/// (engine::InputState). Paths look like "<Keyboard>/w", "<Mouse>/delta",
/// "<Gamepad>/leftStick/up". Gamepad controls read nothing while no gamepad is connected; the
/// gamepad's buttons answer to both names the front ends give them ("Gamepad South" and
/// "Gamepad a"). Directions follow the usual convention: +x right, +y up, so the mouse's
/// position counts from the bottom-left corner and its delta is positive upwards.
class ControlPath {
 public:
  enum class Device { None, Keyboard, Mouse, Gamepad };

  static Device DeviceOf(std::string_view path);
  /// True for a path of the table below: a user file may only name these.
  static bool IsKnown(std::string_view path);
  /// True for a two-axis control (a stick, the mouse's position or delta).
  static bool IsVector(std::string_view path);
  /// Buttons 0 or 1, triggers and stick directions 0..1, stick axes -1..1; a vector control
  /// gives its length. Unknown paths give 0.
  static float ReadFloat(std::string_view path, const engine::InputState& input);
  /// A vector control's value; any other control gives (ReadFloat, 0).
  static engine::Vector2 ReadVector2(std::string_view path, const engine::InputState& input);
  /// Whether the control counts as pressed (past half way).
  static bool IsActuated(std::string_view path, const engine::InputState& input) {
    return ReadFloat(path, input) >= 0.5f;
  }
  /// The name the controls menu shows: "W", "Left Shift", "Left Button", "South Button",
  /// "Left Stick Up". An unknown path is shown as it is.
  static std::string DisplayString(std::string_view path);
  /// Every button-like control (keys, mouse buttons, gamepad buttons and triggers), in a fixed
  /// order: what an interactive rebinding listens for.
  static const std::vector<std::string>& ButtonControls();
};

}  // namespace kits

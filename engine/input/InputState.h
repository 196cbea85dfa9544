#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Raw device input of the current frame, written by the front end (window events, or the
// autoplay script headless) before the frame's callbacks run, and read through the touch
// controls and UI layers. Key names are readable words: "T", "Space", "Left Shift", "Up Arrow".
class InputState {
 public:
  static InputState& Current();  // the runtime's (registered as a service), or a fallback

  // Front-end side: call BeginFrame() once per frame, then report what happened.
  void BeginFrame();
  void PressKey(std::string_view key);
  void ReleaseKey(std::string_view key);
  void SetPointer(const Vector2& screenPosition);  // pixels, origin top-left
  // Where the pointer is, without a motion to get there: the first report of a session, which
  // would otherwise read as a jump from the corner.
  void PlacePointer(const Vector2& screenPosition) { pointer_ = previousPointer_ = screenPosition; }
  void PressPointer(int button = 0);
  void ReleasePointer(int button = 0);
  void SetScreenSize(int width, int height);
  // Text typed this frame (UTF-8), for focused input fields.
  void TypeText(std::string_view utf8) { typed_.append(utf8); }
  // Touches: id, pixel position, phase handled by press/move/release.
  struct Touch {
    int id;
    Vector2 position;
    bool began;
    bool ended;
  };
  void SetTouches(std::vector<Touch> touches) {
    if (!touches.empty()) touchScreen_ = true;
    touches_ = std::move(touches);
  }
  // Whether the device has a touch screen: said by the front end, and true once a touch came.
  void SetTouchScreen(bool present) { touchScreen_ = present; }
  bool HasTouchScreen() const { return touchScreen_; }
  // Gamepad.
  void SetGamepadConnected(bool connected) { gamepadConnected_ = connected; }
  // 0 left x, 1 left y, 2 right x, 3 right y; -1..1 with +x right and +y up (the front end
  // flips the device's downward y). Gamepad buttons are reported as keys ("Gamepad South",
  // "Gamepad East", "Gamepad West", "Gamepad North", "Gamepad Up/Down/Left/Right", "Gamepad Start").
  void SetGamepadAxis(int axis, float value);
  void SetGamepadMotors(float low, float high) {
    motorLow_ = low;
    motorHigh_ = high;
  }

  // Game side.
  bool GetKey(std::string_view key) const;      // held
  bool GetKeyDown(std::string_view key) const;  // went down this frame
  bool GetKeyUp(std::string_view key) const;    // went up this frame
  bool GetPointer(int button = 0) const;
  bool GetPointerDown(int button = 0) const;
  bool GetPointerUp(int button = 0) const;
  Vector2 PointerPosition() const { return pointer_; }
  Vector2 PointerDelta() const { return pointer_ - previousPointer_; }
  const std::vector<Touch>& Touches() const { return touches_; }
  const std::string& TypedText() const { return typed_; }
  bool GamepadConnected() const { return gamepadConnected_; }
  float GamepadAxis(int axis) const;
  float MotorLow() const { return motorLow_; }
  float MotorHigh() const { return motorHigh_; }
  int ScreenWidth() const { return screenWidth_; }
  int ScreenHeight() const { return screenHeight_; }
  bool CursorVisible() const { return cursorVisible_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

 private:
  std::unordered_set<std::string> held_, down_, up_;
  std::array<bool, 3> pointerHeld_{}, pointerDown_{}, pointerUp_{};
  Vector2 pointer_{0.0f}, previousPointer_{0.0f};
  std::vector<Touch> touches_;
  std::string typed_;
  bool gamepadConnected_ = false;
  std::array<float, 4> axes_{};
  float motorLow_ = 0.0f, motorHigh_ = 0.0f;
  int screenWidth_ = 1280, screenHeight_ = 720;
  bool cursorVisible_ = true;
  bool touchScreen_ = false;
};

}  // namespace engine

#pragma once
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/RuntimeSystem.h"

namespace kits {

class OnScreenButton;
class OnScreenJoystick;

// Turns the frame's raw input (keyboard, mouse, gamepad) and the on-screen controls into named
// axes and buttons, in the input phase, after the UI layer has routed this frame's touches.
// Axis smoothing runs on real time, so menus and pauses do not freeze it.
class TouchInputSystem : public engine::RuntimeSystem {
 public:
  // The current runtime's touch-controls layer (registered at start, runs after the UI layer).
  static TouchInputSystem& Current();

  engine::SystemOrder Order() const override { return engine::SystemOrder::TouchInput; }
  void OnInput() override;

  float Axis(std::string_view name) const;     // smoothed
  float AxisRaw(std::string_view name) const;  // unsmoothed
  bool Button(std::string_view name) const;
  bool ButtonDown(std::string_view name) const;
  bool ButtonUp(std::string_view name) const;
  // Keyboard keys, plus on-screen buttons bound to that key.
  bool Key(std::string_view key) const;
  bool KeyDown(std::string_view key) const;
  bool KeyUp(std::string_view key) const;

  void Register(OnScreenButton& button);
  void Register(OnScreenJoystick& joystick);
  // Shows or hides every on-screen joystick.
  void ShowJoysticks(bool show);

 private:
  struct Edge {
    bool held = false;
    bool was = false;
  };
  struct AxisState {
    float smoothed = 0.0f;
    float raw = 0.0f;
  };
  void UpdateAxes(float realDelta);
  void UpdateButtons();
  static bool Down(const std::unordered_map<std::string, Edge>& map, std::string_view name);
  static bool Up(const std::unordered_map<std::string, Edge>& map, std::string_view name);

  std::unordered_map<std::string, AxisState> axes_;
  std::unordered_map<std::string, float> keyboardAxis_;  // smoothed digital part per axis
  std::unordered_map<std::string, Edge> buttons_;
  std::unordered_map<std::string, Edge> screenKeys_;     // keys fed by on-screen buttons
  std::vector<engine::Handle<OnScreenButton>> screenButtons_;
  std::vector<engine::Handle<OnScreenJoystick>> joysticks_;
};

}  // namespace kits

#pragma once
#include <cstdint>

union SDL_Event;

namespace engine {
class InputState;
}

namespace app {

// Turns SDL events into the frame's raw input: keys by readable name ("T", "Space",
// "Left Shift", "Up Arrow", "Escape", "F1"), the mouse as the pointer, touches, and the first
// game controller (sticks as axes 0..3 with up positive, buttons as keys named
// "Gamepad a", "Gamepad start", "Gamepad dpup", ..., triggers as "Gamepad lefttrigger" and
// "Gamepad righttrigger").
class SdlInputMapper {
 public:
  SdlInputMapper();
  ~SdlInputMapper();
  SdlInputMapper(const SdlInputMapper&) = delete;
  SdlInputMapper& operator=(const SdlInputMapper&) = delete;

  void Handle(const SDL_Event& event, engine::InputState& input, int windowWidth, int windowHeight);
  // What the game asked of the devices this frame: rumble and the cursor.
  void ApplyOutputs(const engine::InputState& input);

 private:
  void* controller_ = nullptr;  // SDL_GameController
  std::int32_t controllerId_ = -1;
  bool cursorShown_ = true;
  bool pointerPlaced_ = false;  // the first pointer report places it, later ones move it
  float leftTrigger_ = 0.0f, rightTrigger_ = 0.0f;
};

}  // namespace app

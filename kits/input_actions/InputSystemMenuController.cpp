#include "kits/input_actions/InputSystemMenuController.h"

#include "engine/input/InputState.h"
#include "kits/touch_controls/TouchControls.h"

void InputSystemMenuController::SetGamepadMode(bool gamepad) {
  for (auto& menu : menus) {
    if (menu) menu->SetSelectFirstUIObject(gamepad);
  }
  gamepadConnected = gamepad;
  kits::TouchControls::SetCursorVisible(!gamepad);
}

void InputSystemMenuController::OnFrame() {
  const bool present = engine::InputState::Current().GamepadConnected();
  if (present != gamepadConnected) SetGamepadMode(present);
}

void InputSystemMenuController::OnDeactivate() {
  // A hidden menu must not keep the cursor away from the rest of the game.
  if (gamepadConnected) SetGamepadMode(false);
}

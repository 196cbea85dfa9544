#include "kits/input_actions/InputSystemMenuController.h"

#include "engine/input/InputState.h"
#include "kits/touch_controls/TouchControls.h"

void InputSystemMenuController::OnFrame() {
  const bool present = engine::InputState::Current().GamepadConnected();
  if (present && !gamepadConnected) {
    for (auto& menu : menus) {
      if (menu) menu->SetSelectFirstUIObject(true);
    }
    gamepadConnected = true;
    kits::TouchControls::SetCursorVisible(false);
  } else if (!present && gamepadConnected) {
    for (auto& menu : menus) {
      if (menu) menu->SetSelectFirstUIObject(false);
    }
    gamepadConnected = false;
    kits::TouchControls::SetCursorVisible(true);
  }
}

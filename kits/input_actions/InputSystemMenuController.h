#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/input_actions/SimpleMenuManager.h"

/// Switches the menus between pointer and gamepad navigation: when a gamepad turns up, every
/// menu selects its first control and the cursor hides; when it goes, the menus let focus be
/// and the cursor shows again. Checked every frame; switched off, it gives the cursor back.
class InputSystemMenuController : public engine::Component {
 public:
  std::vector<engine::Handle<kits::SimpleMenuManager>> menus;
  bool gamepadConnected = false;

  void OnFrame() override;
  void OnDeactivate() override;

 private:
  void SetGamepadMode(bool gamepad);
};

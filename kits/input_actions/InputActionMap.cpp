/*
 * Passes the on/off switch and the per-frame update to a group's actions in the order they were
 * added, and finds an action by exact name, the first match winning.
 */
#include "kits/input_actions/InputActionMap.h"

namespace kits {

InputAction& InputActionMap::AddAction(std::string name, InputActionType type, std::string expectedControl,
                                       bool initialStateCheck) {
  actions_.push_back(
      std::make_unique<InputAction>(std::move(name), type, std::move(expectedControl), initialStateCheck));
  // Update() tests the map's flag alone, so an action added while the map is on has to be switched
  // on here to match the others.
  if (enabled_) actions_.back()->Enable();
  return *actions_.back();
}

InputAction* InputActionMap::FindAction(std::string_view name) const {
  for (const auto& a : actions_) {
    if (a->Name() == name) return a.get();
  }
  return nullptr;
}

void InputActionMap::Enable() {
  enabled_ = true;
  for (auto& a : actions_) a->Enable();
}

void InputActionMap::Enable(const engine::InputState& input) {
  enabled_ = true;
  for (auto& a : actions_) a->Enable(input);
}

void InputActionMap::Disable() {
  enabled_ = false;
  for (auto& a : actions_) a->Disable();
}

void InputActionMap::Update(const engine::InputState& input) {
  if (!enabled_) return;
  for (auto& a : actions_) a->Update(input);
}

}  // namespace kits

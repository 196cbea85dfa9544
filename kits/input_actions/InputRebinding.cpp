/*
 * Waits for a fresh press and makes it a binding's new path. Start() checks the target and records
 * which controls are down; each Poll() compares the controls with that record and hands the first
 * suitable press to the store's Rebind().
 */
#include "kits/input_actions/InputRebinding.h"

#include "engine/input/InputState.h"
#include "kits/input_actions/ControlPath.h"
#include "kits/input_actions/InputBindingStore.h"

namespace kits {

bool InputRebinding::Start(const Target& target, InputBindingStore& store, const engine::InputState& input) {
  active_ = false;
  const InputActionAsset* asset = store.Default(target.asset);
  const InputAction* action = asset == nullptr ? nullptr : asset->FindAction(target.map, target.action);
  if (action == nullptr || target.binding < 0 || target.binding >= static_cast<int>(action->Bindings().size())) {
    return false;
  }
  const InputBinding& b = action->Bindings()[target.binding];
  if (b.IsComposite()) return false;
  target_ = target;
  // A binding without the group still counts as a gamepad one when its own path is on that device.
  gamepad_ = b.InGroup("Gamepad") || ControlPath::DeviceOf(b.path) == ControlPath::Device::Gamepad;
  const auto& controls = ControlPath::ButtonControls();
  held_.assign(controls.size(), false);
  // A control already down at the start must be let go before it can be bound.
  for (std::size_t i = 0; i < controls.size(); ++i) held_[i] = ControlPath::IsActuated(controls[i], input);
  bound_.clear();
  active_ = true;
  return true;
}

void InputRebinding::Cancel() { active_ = false; }

bool InputRebinding::Listens(const std::string& path) const {
  ControlPath::Device d = ControlPath::DeviceOf(path);
  return gamepad_ ? d == ControlPath::Device::Gamepad : d != ControlPath::Device::Gamepad;
}

InputRebinding::Result InputRebinding::Poll(const engine::InputState& input, InputBindingStore& store) {
  if (!active_) return Result::Idle;
  // Tested before the scan, so Escape cancels even when another control goes down in the same
  // frame.
  if (input.GetKeyDown("Escape")) {
    active_ = false;
    return Result::Canceled;
  }
  const auto& controls = ControlPath::ButtonControls();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    const bool now = ControlPath::IsActuated(controls[i], input);
    const bool pressed = now && !held_[i];
    // Updated before the device filter, so the record stays right for controls that are not being
    // listened to.
    held_[i] = now;
    if (!pressed || !Listens(controls[i])) continue;
    active_ = false;
    bound_ = controls[i];
    return store.Rebind(target_.asset, target_.map, target_.action, target_.binding, bound_) ? Result::Rebound
                                                                                            : Result::Failed;
  }
  return Result::Waiting;
}

}  // namespace kits

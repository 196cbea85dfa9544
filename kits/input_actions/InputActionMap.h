#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "kits/input_actions/InputAction.h"

namespace kits {

/// A named group of actions switched on and off together ("Character Controls"). A disabled
/// map's actions read nothing and raise nothing. Main thread only.
class InputActionMap {
 public:
  explicit InputActionMap(std::string name) : name_(std::move(name)) {}

  const std::string& Name() const { return name_; }
  InputAction& AddAction(std::string name, InputActionType type, std::string expectedControl = {},
                         bool initialStateCheck = false);
  InputAction* FindAction(std::string_view name) const;
  const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }

  void Enable();
  void Enable(const engine::InputState& input);
  void Disable();
  bool Enabled() const { return enabled_; }
  /// Once per frame, before the frame's reads.
  void Update(const engine::InputState& input);

 private:
  std::string name_;
  std::vector<std::unique_ptr<InputAction>> actions_;  // stable addresses for the accessors
  bool enabled_ = false;
};

}  // namespace kits

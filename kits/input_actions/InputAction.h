#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "kits/input_actions/InputBinding.h"

namespace engine {
class InputState;
}

namespace kits {

enum class InputActionType {
  Value,        ///< started when it leaves rest, performed on each change, canceled back at rest
  Button,       ///< started and performed when pressed past half way, canceled on release
  PassThrough,  ///< performed on every change, rest included; never started or canceled
};

enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

/// A named control of the game ("Jump", "Move") bound to one or more device controls. Its map
/// updates it once per frame from the raw input; when several bindings move at once the one
/// moved furthest wins. Main thread only; callbacks run inside Update().
class InputAction {
 public:
  using Callback = std::function<void(InputAction&)>;

  InputAction(std::string name, InputActionType type, std::string expectedControl = {},
              bool initialStateCheck = false);

  const std::string& Name() const { return name_; }
  InputActionType Type() const { return type_; }
  const std::string& ExpectedControl() const { return expectedControl_; }
  /// Whether a control already held when the action is enabled counts at once.
  bool InitialStateCheck() const { return initialStateCheck_; }

  std::vector<InputBinding>& Bindings() { return bindings_; }
  const std::vector<InputBinding>& Bindings() const { return bindings_; }
  void AddBinding(InputBinding binding) { bindings_.push_back(std::move(binding)); }

  bool Enabled() const { return enabled_; }
  InputActionPhase Phase() const { return phase_; }

  /// Value reads, all zero while disabled. Scalars sit in x.
  float ReadFloat() const;
  engine::Vector2 ReadVector2() const { return value_; }
  bool IsPressed() const { return enabled_ && pressed_; }
  bool WasPressedThisFrame() const { return enabled_ && pressedThisFrame_; }
  bool WasReleasedThisFrame() const { return enabled_ && releasedThisFrame_; }

  /// Subscribers, called in the order added.
  void OnStarted(Callback callback) { started_.push_back(std::move(callback)); }
  void OnPerformed(Callback callback) { performed_.push_back(std::move(callback)); }
  void OnCanceled(Callback callback) { canceled_.push_back(std::move(callback)); }

  /// Controls held at this moment count as already held (unless the action checks its
  /// initial state): a button must be pressed anew. Enable() reads engine::InputState::Current().
  void Enable();
  void Enable(const engine::InputState& input);
  /// Cancels an action in progress, then reads nothing until enabled again.
  void Disable();
  /// Reads the bound controls of this frame and raises the callbacks; does nothing while disabled.
  void Update(const engine::InputState& input);

  /// The value of one binding index alone (a composite head gives its composite's value; a
  /// part gives its own control's value); zero for an index out of range.
  engine::Vector2 ReadBinding(std::size_t index, const engine::InputState& input) const;

 private:
  engine::Vector2 ReadComposite(std::size_t head, const engine::InputState& input) const;
  void Raise(std::vector<Callback>& callbacks, InputActionPhase phase);

  std::string name_;
  InputActionType type_;
  std::string expectedControl_;
  bool initialStateCheck_;
  std::vector<InputBinding> bindings_;
  bool enabled_ = false;
  InputActionPhase phase_ = InputActionPhase::Disabled;
  engine::Vector2 value_{0.0f};
  bool pressed_ = false, pressedThisFrame_ = false, releasedThisFrame_ = false;
  std::vector<Callback> started_, performed_, canceled_;
};

}  // namespace kits

/*
 * Turns the bindings of one action into a value, a pressed state and callbacks. Update reads each
 * binding or composite, keeps the longest result, compares it with the value of the update before
 * and lets the action's type decide what to raise. Enable prepares the value that the first
 * comparison uses, and until it has run Update only clears the two per-frame flags. Raise sets the
 * phase before it calls the subscribers, so they see the new value and phase together.
 */
#include "kits/input_actions/InputAction.h"

#include <cmath>

#include "engine/input/InputState.h"
#include "kits/input_actions/ControlPath.h"

namespace kits {
namespace {

float Length(const engine::Vector2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

constexpr float kPressPoint = 0.5f;
constexpr int kAnalogMode = 2;

}  // namespace

InputAction::InputAction(std::string name, InputActionType type, std::string expectedControl, bool initialStateCheck)
    : name_(std::move(name)),
      type_(type),
      expectedControl_(std::move(expectedControl)),
      initialStateCheck_(initialStateCheck) {}

float InputAction::ReadFloat() const {
  // A vector action read as a number gives its length, like a stick's magnitude.
  if (value_.y != 0.0f) return Length(value_);
  // With y at zero the sign survives: (-0.5, 0) reads -0.5, whereas (-0.3, 0.4) reads as the
  // length 0.5.
  return value_.x;
}

void InputAction::Enable() { Enable(engine::InputState::Current()); }

void InputAction::Enable(const engine::InputState& input) {
  // A repeated call must not take a new baseline, which would swallow a press made since the last
  // update.
  if (enabled_) return;
  enabled_ = true;
  phase_ = InputActionPhase::Waiting;
  pressedThisFrame_ = releasedThisFrame_ = false;
  // Starting from zero makes a control that is already held look newly pressed to the next Update,
  // which then raises started and performed.
  if (initialStateCheck_) {
    value_ = engine::Vector2(0.0f);
    pressed_ = false;
    return;
  }
  // The baseline: what is held now is not news on the next update.
  engine::Vector2 best(0.0f);
  float bestLength = 0.0f;
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    if (bindings_[i].IsPartOfComposite()) continue;
    engine::Vector2 v = ReadBinding(i, input);
    if (Length(v) > bestLength) {
      best = v;
      bestLength = Length(v);
    }
  }
  value_ = best;
  pressed_ = bestLength >= kPressPoint;
}

void InputAction::Disable() {
  if (!enabled_) return;
  bool inProgress = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
  // Cleared before the callbacks so that canceled subscribers read zero. enabled_ stays true until
  // afterwards, because Raise stops after the first callback once it is false.
  value_ = engine::Vector2(0.0f);
  pressed_ = pressedThisFrame_ = releasedThisFrame_ = false;
  if (inProgress && type_ != InputActionType::PassThrough) Raise(canceled_, InputActionPhase::Canceled);
  enabled_ = false;
  phase_ = InputActionPhase::Disabled;
}

// The parts of a composite are the unbroken run of part bindings right after its head, so their
// order in the list matters. In analog mode up at 0.6 and right at 0.3 give (0.3, 0.6); otherwise
// each part is first cut to 0 or 1, and this pair becomes (0, 1).
engine::Vector2 InputAction::ReadComposite(std::size_t head, const engine::InputState& input) const {
  const bool analog = bindings_[head].mode == kAnalogMode;
  float up = 0.0f, down = 0.0f, left = 0.0f, right = 0.0f;
  for (std::size_t i = head + 1; i < bindings_.size() && bindings_[i].IsPartOfComposite(); ++i) {
    float v = ControlPath::ReadFloat(bindings_[i].EffectivePath(), input);
    if (!analog) v = v >= kPressPoint ? 1.0f : 0.0f;
    const std::string& part = bindings_[i].part;
    // An unknown part name also lands on right here; the name test below is what keeps it from
    // being written.
    float& slot = part == "up" ? up : part == "down" ? down : part == "left" ? left : right;
    // Two bindings for the same part, such as W and Up Arrow, count once because the larger value
    // is kept rather than the sum.
    if (part == "up" || part == "down" || part == "left" || part == "right") slot = std::max(slot, v);
  }
  engine::Vector2 out(right - left, up - down);
  if (!analog) {
    // Digital mode: W and D together walk diagonally at full, not faster, speed.
    float length = Length(out);
    if (length > 0.0f) out = out / length;
  }
  return out;
}

engine::Vector2 InputAction::ReadBinding(std::size_t index, const engine::InputState& input) const {
  if (index >= bindings_.size()) return engine::Vector2(0.0f);
  const InputBinding& b = bindings_[index];
  if (b.IsComposite()) return ReadComposite(index, input);
  return ControlPath::ReadVector2(b.EffectivePath(), input);
}

void InputAction::Update(const engine::InputState& input) {
  pressedThisFrame_ = releasedThisFrame_ = false;
  if (!enabled_) return;

  engine::Vector2 best(0.0f);
  float bestLength = 0.0f;
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    if (bindings_[i].IsPartOfComposite()) continue;  // read through its head
    engine::Vector2 v = ReadBinding(i, input);
    float length = Length(v);
    // Strictly greater, so on a tie the binding listed first wins.
    if (length > bestLength) {
      best = v;
      bestLength = length;
    }
  }

  engine::Vector2 previous = value_;
  bool wasPressed = pressed_;
  value_ = best;
  pressed_ = bestLength >= kPressPoint;

  pressedThisFrame_ = pressed_ && !wasPressed;
  releasedThisFrame_ = !pressed_ && wasPressed;
  const bool changed = value_.x != previous.x || value_.y != previous.y;

  switch (type_) {
    case InputActionType::Button:
      if (pressedThisFrame_) {
        Raise(started_, InputActionPhase::Started);
        Raise(performed_, InputActionPhase::Performed);
      } else if (releasedThisFrame_ && phase_ != InputActionPhase::Waiting) {
        Raise(canceled_, InputActionPhase::Canceled);
        phase_ = InputActionPhase::Waiting;
      }
      break;
    case InputActionType::Value: {
      const bool atRest = bestLength == 0.0f;
      const bool wasAtRest = previous.x == 0.0f && previous.y == 0.0f;
      // Moving 0, 0.3, 0.6, 0 over four updates raises started and performed, then performed, then
      // canceled. A control held since Enable is not at rest to begin with, so its first change
      // raises performed without started.
      if (!atRest && wasAtRest) {
        Raise(started_, InputActionPhase::Started);
        Raise(performed_, InputActionPhase::Performed);
      } else if (!atRest && changed) {
        Raise(performed_, InputActionPhase::Performed);
      } else if (atRest && !wasAtRest && phase_ != InputActionPhase::Waiting) {
        Raise(canceled_, InputActionPhase::Canceled);
        phase_ = InputActionPhase::Waiting;
      }
      break;
    }
    case InputActionType::PassThrough:
      if (changed) Raise(performed_, InputActionPhase::Performed);
      break;
  }
}

void InputAction::Raise(std::vector<Callback>& callbacks, InputActionPhase phase) {
  phase_ = phase;
  // Index loop: a callback may subscribe another one.
  for (std::size_t i = 0; i < callbacks.size(); ++i) {
    // Copied because a subscription made inside the call can reallocate the vector and destroy the
    // function that is running. The size is read again each round, so a callback added to this
    // list is called in the same pass.
    Callback callback = callbacks[i];
    callback(*this);
    if (!enabled_) return;  // a callback switched the action off
  }
}

}  // namespace kits

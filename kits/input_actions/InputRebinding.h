#pragma once
#include <string>
#include <vector>

namespace engine {
class InputState;
}

namespace kits {

class InputBindingStore;

/// Interactive rebinding of one binding: after Start(), the first control pressed that was
/// not already held becomes the binding, saved through the store. A keyboard or mouse binding
/// listens to keys and mouse buttons, a gamepad binding to the gamepad's buttons and
/// triggers; Escape cancels. Main thread only, polled once per frame.
class InputRebinding {
 public:
  enum class Result { Idle, Waiting, Rebound, Canceled, Failed };

  struct Target {
    std::string asset, map, action;
    int binding = 0;
  };

  /// Starts listening (replacing any rebinding in progress). False when the binding does not
  /// exist in the store's catalogue or is a composite head.
  bool Start(const Target& target, InputBindingStore& store, const engine::InputState& input);
  void Cancel();
  bool Active() const { return active_; }
  const Target& Current() const { return target_; }
  /// The path that was bound by the last Rebound result.
  const std::string& BoundPath() const { return bound_; }

  /// Waiting until a control is pressed; then Rebound (saved), Failed (bound for this run,
  /// the save failed) or Canceled. Idle when not started.
  Result Poll(const engine::InputState& input, InputBindingStore& store);

 private:
  bool Listens(const std::string& path) const;

  Target target_;
  bool active_ = false;
  bool gamepad_ = false;
  std::vector<bool> held_;  // per ButtonControls() entry, as of the last poll
  std::string bound_;
};

}  // namespace kits

#pragma once
#include "kits/control/ControlState.h"

namespace kits {

// Where a controller takes its ControlState from: the player's input by default, or whatever
// code (an AI, the autoplay, a test) last handed it with Drive(), until Release().
class ControlSource {
 public:
  void Drive(const ControlState& state) {
    driven_ = true;
    state_ = state;
  }
  void Release() { driven_ = false; }
  bool IsDriven() const { return driven_; }

  // This frame's controls: the driven state, else the player's when the controller follows
  // the player, else none at all.
  ControlState Read(bool followsPlayer) const;
  // A press handed over by code counts once, not every frame until the next Drive().
  void ConsumePresses() { state_.jumpPressed = false; }

 private:
  bool driven_ = false;
  ControlState state_;
};

}  // namespace kits

#pragma once
#include "engine/core/Math.h"

namespace engine {
class InputState;
}  // namespace engine

namespace tarsk::kestrel::mechs {

// The mech's character and general controls read from the frame's raw input with their default
// bindings: Move (W S A D, left stick), Look (arrow keys, right stick), Mouse Delta, Jump (space,
// the gamepad's south button) and Run (left shift, left stick press). Presses and releases are
// the actions' performed and canceled moments.
class MechActionReader {
 public:
  struct Frame {
    engine::Vector2 move{0.0f};
    engine::Vector2 look{0.0f};
    engine::Vector2 mouseDelta{0.0f};
    bool runPerformed = false, runCanceled = false;
    bool jumpPerformed = false, jumpCanceled = false;
  };

  static Frame Read(const engine::InputState& input);
};

}  // namespace tarsk::kestrel::mechs

#pragma once
#include "engine/core/Math.h"
#include "kits/control/ControlState.h"

namespace engine {
class NavMeshAgent;
}  // namespace engine

namespace kits {
class ThirdPersonController;
}  // namespace kits

namespace game {

// Turns where an enemy's crowd agent steers into the controls its walker reads, the same
// ControlState the player's input writes: the walker, not the agent, moves the enemy.
class AgentSteering {
 public:
  // A run along the agent's steered velocity, at the pace the crowd asks for.
  static kits::ControlState Walk(const engine::NavMeshAgent& agent, const kits::ThirdPersonController& walker);
  // Eyes on `at` from `from`: the view turns there and the walker aims (faces it), while the
  // walk keeps its direction in the world.
  static void LookAt(kits::ControlState& controls, const engine::Vector3& from, const engine::Vector3& at);
};

}  // namespace game

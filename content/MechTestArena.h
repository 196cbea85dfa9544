#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace content {

// A walled test yard for the combat mech: the player's mech (keyboard, mouse or gamepad), an
// enemy mech standing guard at the far end, target blocks and pillars to shoot and hide behind,
// and the mech's chase camera with its death camera.
class MechTestArena {
 public:
  static constexpr int kBuildIndex = 19;
  static constexpr const char* kName = "MechTestArena";

  static void Build(engine::Scene& scene);
};

}  // namespace content

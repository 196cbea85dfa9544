#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace content {

// The light battle mech: the battle mech's legs, torso gimbal, arm guns, jet-pack, hull and
// views, on quicker legs and with a thinner hull, and a sensor mast so it reads as the other
// machine at a glance. Its origin is between its feet; it faces +Z.
class ScoutMech {
 public:
  static constexpr float kHullHealth = 420.0f;
  static constexpr float kWalkSpeed = 16.0f;
  static constexpr float kRunSpeed = 30.0f;

  static void Build(engine::SceneObject& root);
};

}  // namespace content

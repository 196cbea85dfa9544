#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
class SphereCollider;
}  // namespace engine

namespace game {

// The whirl of the spin attack, a child of the robot: while it is on, enemies and cars that
// come into its sphere are caught, lifted into it and turn with the robot; switching it off
// flings them along the robot's facing (the damage receiver kills them 4 s later). It shows as
// a funnel of spinning shards.
class Tornado : public engine::Component {
 public:
  static constexpr float kEnemyFling = 75.0f;
  static constexpr float kVehicleFling = 100.0f;

  engine::Handle<engine::SphereCollider> _collider;
  // Caught targets; a handle goes empty when its object is destroyed meanwhile.
  std::vector<engine::Handle<engine::SceneObject>> caught;

  // A whirl of `radius` under `robot`, off until a spin switches it on.
  static Tornado& Build(engine::SceneObject& robot, float radius);

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

 private:
  void CatchWhatEntered();
  void Catch(engine::SceneObject& target, bool vehicle);
  void Fling();
  void Spin(float dt);

  engine::Handle<engine::SceneObject> funnel_;
  float angle_ = 0.0f;
};

}  // namespace game

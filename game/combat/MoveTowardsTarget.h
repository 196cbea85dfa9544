#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
class NavMeshAgent;
class SceneObject;
}  // namespace engine

namespace kits {
class CarController;
class ThirdPersonController;
}  // namespace kits

namespace game {

class EnemyAIShoot;

// The ranged enemy's legs: finds the player (on foot, else in a car), runs at it from afar,
// walks in once within firing range, stands at its stopping distance, and fires its gun
// whenever the player is within range (and on the ground, when on foot). Works every physics
// step while its agent stands on the walkable surface. Its walker (the third-person
// controller, when it has one) moves it, with its eyes kept on the target.
class MoveTowardsTarget : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> target;
  float stoppingDistance = 500.0f;
  engine::Handle<engine::Animator> animator;
  engine::Handle<engine::NavMeshAgent> navMeshAgent;
  engine::Handle<kits::ThirdPersonController> tp;  ///< the player's, found at run time
  engine::Handle<kits::CarController> car;         ///< the player's, found at run time
  engine::Handle<EnemyAIShoot> enemyAIShoot1;
  engine::Handle<EnemyAIShoot> enemyAIShoot2;
  float targetCheckInterval = 1.0f;
  float lastTargetCheckTime = 0.0f;

  static constexpr float kRunSpeed = 7.0f;
  static constexpr float kWalkSpeed = 3.5f;

  void OnSceneStart() override;
  void OnPhysicsStep() override;

 private:
  void FindTarget();
  void FindTargetNow();
  void GoTo(engine::NavMeshAgent& agent, const engine::Vector3& to);
  void Face(const engine::Vector3& at);
  void Drive(engine::NavMeshAgent& agent, const engine::Vector3& at, bool fire);

  engine::Vector3 goingTo_{0.0f};
  bool hasGoal_ = false;
  bool searched_ = false;
  engine::Handle<kits::ThirdPersonController> walker_;  // its own, taken when the scene starts
};

}  // namespace game

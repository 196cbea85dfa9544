#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class BoxCollider;
class SceneObject;
}  // namespace engine

namespace kits {
class CharacterHealth;
}  // namespace kits

namespace game {

// A health station: the robot walks in, the station plays its healing (objectsToEnable shown,
// objectsToDisable hidden) and at the end of it the robot is back to full health. It is out of
// use for 15 s after each recovery starts.
class HealthBoostingMachine : public engine::Component {
 public:
  using Object = engine::Handle<engine::SceneObject>;

  static engine::Handle<HealthBoostingMachine> instance;  ///< the first station created

  // The robot's health to restore; unset: the robot that walks in.
  engine::Handle<kits::CharacterHealth> _thirdPersonController;
  engine::Handle<engine::BoxCollider> boxCollider;  ///< the station's trigger
  std::vector<Object> objectsToDisable;
  std::vector<Object> objectsToEnable;

  static constexpr double kReuseSeconds = 15.0;

  HealthBoostingMachine();

  void PerformHealthRecovery();
  // The end of the station's healing: full health.
  void OnHealthBoostComplete();

  void OnCreate() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void EnableCollider();
};

}  // namespace game

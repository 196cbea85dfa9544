#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// The ranged enemy's gun: a shot at the player only along a clear line (the first thing a ray
// from raycastPoint meets is tagged "Player"), then half a second of reloading.
class EnemyAIShoot : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> player;  ///< aimed at
  engine::TemplateRef projectileTemplate;      ///< spawned with a rigid body, given its speed
  float projectileSpeed = 10.0f;
  engine::Handle<engine::SceneObject> raycastPoint;  ///< where the line of sight starts; none: here
  float attackDistance = 0.0f;
  engine::Handle<engine::SceneObject> tp;
  bool IsReloading = false;

  static constexpr double kReloadSeconds = 0.5;

  EnemyAIShoot();

  // One try: nothing while reloading, with nothing to aim at or without a clear line.
  void Shoot();

  // A reload cut short by hiding the enemy would never end: it comes back ready to fire.
  void OnDeactivate() override { IsReloading = false; }

 private:
  engine::Sequence Reload();
};

}  // namespace game

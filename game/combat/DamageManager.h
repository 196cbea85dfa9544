#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"
#include "game/combat/DamagePack.h"
#include "game/combat/EnemyType.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// What can be hurt in the city: enemy robots, traffic, squids, each of the player's forms. It
// keeps the hit points, turns hits into damage, and when they run out reports the death once
// (points, achievement counters, the failed level for a player form), shows the death effect
// and removes the object. Powers knock it over: a kinematic, AI-driven object becomes a free
// body, flies and dies 4 s later.
class DamageManager : public engine::Component {
 public:
  std::vector<engine::TemplateRef> Effect;  ///< death effects; one is picked per object
  int effectnumber = 0;
  float HP = 100.0f;
  // The object's pool, when it was taken from one: death hands it back (the pool reuses
  // inactive objects) instead of destroying it.
  engine::Handle<engine::Component> objPool;
  engine::Handle<engine::SceneObject> LatestHit;
  bool isEnemy = false;
  bool isTrafficCar = false;
  bool isPlayer = false;
  bool isHighwayTraffic = false;
  bool isSquid = false;
  bool isSquidRobot = false;
  EnemyType _enemyType = EnemyType::Summer_Enemy;
  float health = 0.0f;  ///< kept for scenes that set it; the game reads HP
  engine::TemplateRef destroyedCar;
  engine::Handle<engine::SceneObject> meshRender;
  bool isDead = false;
  engine::Handle<engine::SceneObject> fire;  ///< shown on a dead player form

  DamageManager();

  // A hit with its owner (shots, explosions, an enemy's attack).
  virtual void ApplyDamage(DamagePack damage);
  // A hit nobody owns (blasts, the magnet).
  virtual void ApplyDamage(int damage);
  // Knocks the object over: a free body flung by dir (a change of velocity), dead 4 s later.
  void ApplyForce(engine::Vector3 dir);
  void Dead();
  // A quick car kill for scene events: the wreck, no effect.
  void DestroyCarUsingSuperJump();

  void OnSceneStart() override;
  void OnActivate() override;

 private:
  void HandDamageToAi(int damage, engine::SceneObject* sender);
  void AfterDamage();
  void ReportEnemy();
  void ReportSquid();
  void ReportRole();
  void Remove();
  // The chosen death effect at the object's position lifted by `lift`, or nullptr without one.
  engine::SceneObject* SpawnEffect(float lift, const engine::Quaternion& rotation);
  engine::SceneObject* SpawnWreck();
  void ReturnToPool();

  float configuredHP_ = 100.0f;
  bool pooled_ = false;  ///< back in its pool: the next activation starts a fresh life
};

}  // namespace game

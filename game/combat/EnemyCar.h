#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/third_person/DamageTaker.h"

namespace engine {
class Image;
class NavMeshAgent;
class SceneObject;
}  // namespace engine

namespace game {

// The laser car: drives at the player and, within 20 m, fires its beam in bursts, 2 s on in
// every 4, the beam along its nose sweeping as it turns; while the beam lies on the player the
// player loses health every frame. Its own hit points (the player's laser and particle weapons
// call EnemyCarHealthHandler) end in a kill reported once, the car falling apart and gone 5 s
// later. Shots and blasts (the game's damage messages, the kit's hits) count against the same
// hit points.
class EnemyCar : public engine::Component, public kits::DamageTaker {
 public:
  engine::Handle<engine::NavMeshAgent> agent;
  engine::Handle<engine::SceneObject> player;  ///< the object tagged "Player", looked up every frame
  engine::Handle<engine::SceneObject> laser;   ///< the beam, shown while firing
  engine::Handle<engine::Image> health;        ///< its bar, filled by the health left
  float currentHealth = 100.0f;
  bool called = false;
  float rate = 3.0f;
  bool isDead = false;
  bool canFire = false;
  bool isCalled = false;

  static constexpr float kFireRange = 20.0f;
  static constexpr double kBurstEvery = 4.0;
  static constexpr double kBurstSeconds = 2.0;
  static constexpr float kBeamLength = 500.0f;
  static constexpr float kBeamDamage = 0.5f;  ///< player health a frame under the beam
  static constexpr double kRemoveSeconds = 5.0;

  EnemyCar();

  // Called by name, again every kBurstEvery seconds while the player is within range.
  void StartFire();
  // Damage to the car (1 a frame from the player's laser, 10 a hit from its particles).
  void EnemyCarHealthHandler(float val);
  void TakeDamage(const kits::DamageRecord& damage) override;

  // The laser car's look and parts on an empty object: a car body whose panels come off, the
  // beam along its nose, its agent and this component.
  static void Build(engine::SceneObject& car);

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  void EndFire();
  void ShowLaser(bool shown);
  void FallApart();
};

}  // namespace game

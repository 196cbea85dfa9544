#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
class AudioClip;
class NavMeshAgent;
class SceneObject;
}  // namespace engine

namespace kits {
class ThirdPersonController;
}  // namespace kits

namespace game {

// The enemy robot: runs at the player's robot through the crowd and, in reach, stands and plays
// its attack, whose clip calls Attack() (the fist: every damage receiver tagged "Player" round
// attackPos takes the blow) or the hand guns at its key frames. Chasing and attacking are decided
// once a second; the checks end for good when it loses the player (deactivated) or its agent
// (a power knocked it over). Its walker (the third-person controller, when it has one) moves
// it: each frame the agent's steering and its eyes go to the walker as controls.
class RobotEnemyAICustom : public engine::Component {
 public:
  using Object = engine::Handle<engine::SceneObject>;

  std::vector<Object> handGuns;  ///< 0 left, 1 right; each carries a launcher of the weapon kit
  engine::Handle<engine::NavMeshAgent> agent;  ///< taken when the scene starts
  engine::Handle<engine::Animator> animator;   ///< taken when the scene starts
  engine::Handle<kits::ThirdPersonController> walker;  ///< taken when the scene starts; none: the agent walks it
  // The player's robot, set when the scene starts (a scene without a session keeps the one set
  // here); emptied when the enemy is deactivated.
  Object player;
  float AttackDistance = 20.0f;
  float reloadDelay = 2.0f;
  int damageAmount = 0;  ///< one blow's damage
  bool realod = false;   ///< holds the attack animation back; reloadFalse() clears it
  bool IsAnimal = false; ///< animals keep their body's kinematic setting
  Object attackPos;      ///< centre of the blow; none: the enemy itself
  Object DeadEffect, temp;
  std::shared_ptr<const engine::AudioClip> AttackSound;
  std::vector<std::shared_ptr<const engine::AudioClip>> deathSounds;

  // Radius of the blow round attackPos.
  static constexpr float kAttackRadius = 15.0f;

  RobotEnemyAICustom();

  // Animation events of the attack clips.
  void Attack();
  void ShootHandGunRight();
  void ShootHandGunLeft();
  void reloadFalse() { realod = false; }
  void death() {}

  void OnSceneStart() override;
  // Switched on again after a rest (a squid fight starting anew): the chase starts over.
  void OnActivate() override;
  void OnFrame() override;
  void OnDeactivate() override;

 private:
  engine::Sequence CheckSequence();
  void Check();
  bool Chasing() const;
  void Shoot(std::size_t gun);
  void Chase(engine::NavMeshAgent& a, const engine::Vector3& to);
  void Drive();

  engine::Vector3 chasedTo_{0.0f};
  engine::Vector3 facing_{0.0f};  // where it turned to look at its last check in reach
  bool inReach_ = false;
  bool hasChased_ = false;
  bool sceneStarted_ = false;
};

}  // namespace game

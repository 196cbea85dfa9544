#pragma once
#include "engine/animation/Animator.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/weapon_effects/Launcher.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// One arm's gun. Told every IK pass whether to shoot and at what, it blends its arm up toward
// the target over about a third of a second (and back down when it stops), turns the gun to
// look at the target and pulls the launcher's trigger; the launcher keeps its own rate.
class ArmGun : public engine::Component {
 public:
  engine::Animator::IkGoal ik = engine::Animator::IkGoal::LeftHand;
  bool shoot = false;
  engine::Vector3 target{0.0f};
  float weight = 0.0f;  ///< how far the arm is raised, 0 to 1
  engine::Handle<kits::Launcher> launcher;
  // The shoulder joint the arm turns about: the nearest ancestor named "ArmLeft"/"ArmRight"
  // (by the hand), found when the gun starts. Without one only the gun turns.
  engine::Handle<engine::SceneObject> shoulder;

  static constexpr float kRaisePerSecond = 3.0f;

  void Shoot(engine::Animator* anim, bool _shoot, const engine::Vector3& _target);

  void OnSceneStart() override;
  void OnPhysicsStep() override;
  void OnLateFrame() override;

 private:
  void RaiseArm();
};

}  // namespace game

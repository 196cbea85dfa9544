/*
 * Fits an arm gun to each of the robot's launchers at scene start and stores the pair on the
 * robot. An arm without a launcher leaves its gun null.
 */
#include "game/combat/RobotArms.h"

#include "engine/scene/SceneObject.h"
#include "game/combat/ArmGun.h"
#include "game/combat/PlayerRobot.h"
#include "kits/weapon_effects/BeamEmitter.h"

namespace game {

namespace {
ArmGun* Arm(kits::Launcher* launcher, engine::Animator::IkGoal hand, PlayerRobot& robot) {
  if (launcher == nullptr) return nullptr;
  ArmGun* gun = launcher->Owner().GetComponent<ArmGun>();
  // An arm gun already on the launcher's object is reused, so there is no second one.
  if (gun == nullptr) gun = &launcher->Owner().AddComponent<ArmGun>();
  gun->launcher = launcher;
  gun->ik = hand;
  launcher->crosshair = false;
  launcher->owner = &robot.Owner();
  // The beam keeps an owner of its own, so setting the launcher's is not enough.
  if (kits::BeamEmitter* beam = launcher->beam.Get()) beam->owner = &robot.Owner();
  return gun;
}
}  // namespace

void RobotArms::OnSceneStart() {
  PlayerRobot* r = robot.Get();
  if (r == nullptr || r->isDummy) return;
  r->LeftGun = Arm(Left_Gun.Get(), engine::Animator::IkGoal::LeftHand, *r);
  r->RightGun = Arm(Right_Gun.Get(), engine::Animator::IkGoal::RightHand, *r);
}

}  // namespace game

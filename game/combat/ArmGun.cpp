#include "game/combat/ArmGun.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

using engine::Vector3;

void ArmGun::OnSceneStart() {
  if (shoulder.Get() != nullptr) return;
  const char* name = ik == engine::Animator::IkGoal::LeftHand ? "ArmLeft" : "ArmRight";
  for (engine::Transform* t = GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    if (t->Owner().Name() == name) {
      shoulder = &t->Owner();
      break;
    }
  }
}

void ArmGun::Shoot(engine::Animator* anim, bool _shoot, const Vector3& _target) {
  shoot = _shoot;
  target = _target;
  if (launcher.Get() != nullptr) launcher->crosshair = _shoot;
  if (anim != nullptr) {
    anim->SetIKPosition(ik, _target);
    anim->SetIKPositionWeight(ik, weight);
  }
  GetTransform().SetLocalPosition(Vector3(0.0f));
}

void ArmGun::OnPhysicsStep() {
  const float step = kRaisePerSecond * engine::Time::DeltaTime();
  weight = shoot ? std::min(1.0f, weight + step) : std::max(0.0f, weight - step);
}

// The hand's goal, applied to the arm: the shoulder turns so that the line from it to the gun
// swings toward the target by the weight. The model's rig has posed the arm for this frame
// before (the rig sits on the robot, above this gun, and goes first), so nothing builds up.
void ArmGun::RaiseArm() {
  engine::SceneObject* joint = shoulder.Get();
  if (joint == nullptr || !(weight > 0.0f)) return;
  engine::Transform& s = joint->GetTransform();
  const Vector3 pivot = s.Position();
  const Vector3 hand = GetTransform().Position() - pivot;
  const Vector3 wanted = target - pivot;
  if (glm::length(hand) < 1e-4f || glm::length(wanted) < 1e-4f) return;
  const Vector3 a = glm::normalize(hand);
  const Vector3 b = glm::normalize(wanted);
  const float cosine = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
  Vector3 axis = glm::cross(a, b);
  if (glm::length(axis) < 1e-6f) {
    if (cosine > 0.0f) return;  // already there
    axis = std::abs(a.x) < 0.9f ? glm::cross(a, engine::kRight) : glm::cross(a, engine::kUp);
  }
  const engine::Quaternion turn = glm::angleAxis(std::acos(cosine) * weight, glm::normalize(axis));
  s.SetRotation(glm::normalize(turn * s.Rotation()));
}

void ArmGun::OnLateFrame() {
  RaiseArm();
  if (shoot) {
    GetTransform().LookAt(target);
    if (kits::Launcher* l = launcher.Get()) l->Fire();
  } else {
    GetTransform().SetLocalRotation(engine::IdentityRotation());
  }
}

}  // namespace game

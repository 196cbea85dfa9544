#include "game/combat/PlayerRobot.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/combat/ArmGun.h"
#include "game/combat/DamageManager.h"
#include "game/combat/EnemyCar.h"
#include "game/session/MainManager.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/ThirdPersonController.h"
#include "kits/touch_controls/TouchControls.h"
#include "kits/weapon_effects/Explosion.h"

namespace game {

using engine::Vector3;

void PlayerRobot::OnSceneStart() {
  if (kits::ThirdPersonCamera* c = cam.Get()) {
    target = c->GetTransform().Position() + c->GetTransform().Forward() * kSightRange;
  }
}

bool PlayerRobot::IsOwn(const engine::Transform* t) const {
  for (; t != nullptr; t = t->Parent()) {
    if (&t->Owner() == &Owner()) return true;
  }
  return false;
}

bool PlayerRobot::FireHeld() const {
  if (kits::TouchControls::GetAxis("Fire1") == 0.0f) return false;
  // Nothing fires once the level is decided or behind the pause panel.
  if (const MainManager* main = MainManager::instance.Get()) {
    if (main->isPlayed || main->isFailed) return false;
    if (const engine::SceneObject* pause = main->pausePanel.Get(); pause != nullptr && pause->IsActiveInHierarchy()) {
      return false;
    }
  }
  return true;
}

namespace {

// Where a live target's body is: the middle of its first collider, else its origin.
Vector3 CentreOfTarget(const engine::SceneObject& o) {
  if (const auto* collider = o.GetComponentInChildren<engine::Collider>()) {
    return collider->GetTransform().TransformPoint(collider->Center());
  }
  return o.GetTransform().Position();
}

}  // namespace

// Live targets are few and registered, so they are scanned for the one nearest along the line
// of sight within the detection radius of it; a sweep that wide through the streets met every
// prop and facade on the way. What the camera looks at otherwise is the first thing on the
// thin line of sight past the robot.
Vector3 PlayerRobot::LookPoint(bool* onTarget) {
  if (onTarget != nullptr) *onTarget = false;
  kits::ThirdPersonCamera* c = cam.Get();
  if (c == nullptr) return target;
  Vector3 from = c->GetTransform().Position();
  Vector3 forward = c->GetTransform().Forward();
  if (aimHeight != 0.5f) {
    if (const auto* view = c->Owner().GetComponent<engine::Camera>()) {
      const engine::Ray ray = view->ViewportPointToRay({0.5f, aimHeight, 0.0f});
      from = ray.origin;
      forward = glm::normalize(ray.direction);
    }
  }
  float bestAlong = kSightRange;
  Vector3 bestCentre{0.0f};
  bool found = false;
  const float reach = detectionRadius + kBodyReach;
  const auto consider = [&](const engine::SceneObject& o) {
    if (IsOwn(&o.GetTransform())) return;
    const Vector3 centre = CentreOfTarget(o);
    const float along = glm::dot(centre - from, forward);
    if (!(along >= 0.0f) || along >= bestAlong) return;
    if (glm::length(centre - (from + forward * along)) > reach) return;
    bestAlong = along;
    bestCentre = centre;
    found = true;
  };
  engine::ForEachRegistered<DamageManager>([&](DamageManager& d) {
    if (!d.isPlayer && d.HP > 0.0f) consider(d.Owner());
  });
  engine::ForEachRegistered<EnemyCar>([&](EnemyCar& car) {
    if (!car.isDead) consider(car.Owner());
  });
  if (found) {
    if (onTarget != nullptr) *onTarget = true;
    return bestCentre;
  }
  const engine::RaycastHit* best = nullptr;
  engine::Physics::RaycastAll(from, forward, hits_, kSightRange, targetLayers, engine::QueryTriggers::Collide);
  for (const engine::RaycastHit& h : hits_) {
    if (h.transform == nullptr || IsOwn(h.transform) || kits::Explosion::IsBareTrigger(h.collider)) continue;
    if (best == nullptr || h.distance < best->distance) best = &h;
  }
  return best != nullptr ? best->point : from + forward * kSightRange;
}

PlayerRobot::Sides PlayerRobot::SidesOf(const Vector3& point) const {
  Sides s;
  const engine::Transform& t = GetTransform();
  const Vector3 v = point - t.Position();
  if (!(glm::length(v) > 0.1f)) return s;
  if (!(engine::AngleDegrees(-t.Forward(), v) > 45.0f)) return s;  // behind
  s.front = engine::AngleDegrees(t.Forward(), v) < 40.0f;
  s.left = engine::AngleDegrees(-t.Right(), v) < 50.0f;
  s.right = engine::AngleDegrees(t.Right(), v) < 50.0f;
  return s;
}

void PlayerRobot::OnAnimatorIK(int /*layer*/) {
  if (cont.Get() == nullptr) return;
  _target = LookPoint();
  target = engine::MoveTowards(target, _target, engine::Time::FixedDeltaTime() * kAimSpeed);
  Sides s;
  if (FireHeld()) s = SidesOf(target);
  engine::Animator* animator = anim.Get();
  if (ArmGun* left = LeftGun.Get()) left->Shoot(animator, s.left || s.front, target);
  if (ArmGun* right = RightGun.Get()) right->Shoot(animator, s.right || s.front, target);
  shooting = s.left || s.front || s.right;
}

}  // namespace game

#include "game/combat/PlayerRobot.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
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

namespace {

// Something worth aiming at: an enemy, a laser car or traffic still alive.
bool IsTarget(engine::SceneObject& o) {
  if (auto* car = o.GetComponentInParent<EnemyCar>()) return !car->isDead;
  if (auto* receiver = o.GetComponentInParent<DamageManager>()) return !receiver->isPlayer && receiver->HP > 0.0f;
  return false;
}

Vector3 CentreOf(const engine::RaycastHit& hit) {
  if (hit.collider == nullptr) return hit.point;
  return hit.collider->GetTransform().TransformPoint(hit.collider->Center());
}

}  // namespace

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

// The sweep is as wide as the detection radius, so it also meets the robot in front of the
// camera and the ground under it: only a live target counts from it. What the camera looks
// at otherwise is the first thing on the thin line of sight past the robot.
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
  // Enemies on foot are triggers riding on a body; bare trigger volumes are seen through.
  engine::Physics::SphereCastAll(from, detectionRadius, forward, hits_, kSightRange, targetLayers,
                                 engine::QueryTriggers::Collide);
  const engine::RaycastHit* best = nullptr;
  for (const engine::RaycastHit& h : hits_) {
    if (h.transform == nullptr || IsOwn(h.transform) || kits::Explosion::IsBareTrigger(h.collider)) continue;
    if (best != nullptr && h.distance >= best->distance) continue;
    if (IsTarget(h.transform->Owner())) best = &h;
  }
  if (best != nullptr) {
    if (onTarget != nullptr) *onTarget = true;
    return CentreOf(*best);
  }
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

/*
 * Turns a call to Shoot, direct or by its exposed name, into at most one projectile. The reload
 * flag, the aim and a line-of-sight ray are checked before anything is spawned. Only a spawned
 * shot raises the flag, which Reload lowers later, so a refused try costs no waiting.
 */
#include "game/combat/EnemyAIShoot.h"

#include <cmath>

#include "engine/animation/JointRig.h"
#include "engine/core/CheckFailure.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/combat/EnemyBullet.h"
#include "game/combat/EnemyMotion.h"

namespace game {

EnemyAIShoot::EnemyAIShoot() { ExposeMethod("Shoot", [this] { Shoot(); }); }

void EnemyAIShoot::Shoot() {
  if (IsReloading) return;
  const engine::SceneObject* target = player.Get();
  if (target == nullptr) return;
  const engine::Vector3 own = GetTransform().Position();
  const engine::Vector3 to = target->GetTransform().Position() - own;
  if (glm::length(to) < 1e-5f) return;  // standing on it: no way to aim
  const engine::Vector3 direction = glm::normalize(to);
  const engine::SceneObject* eye = raycastPoint.Get();
  engine::RaycastHit hit;
  if (!engine::Physics::Raycast((eye != nullptr ? *eye : Owner()).GetTransform().Position(), direction, hit,
                                engine::Physics::kInfinity)) {
    return;
  }
  // The tag is read from the object that owns the collider, so an untagged child of the player
  // blocks the shot like a wall.
  if (hit.collider == nullptr || !hit.collider->Owner().CompareTag("Player")) return;
  if (!projectileTemplate.IsSet()) {
    engine::ReportFailureOnce("EnemyAIShoot " + Name(), "no projectile template");
    return;
  }
  engine::SceneObject& shot = engine::Spawn(projectileTemplate, own, engine::IdentityRotation());
  // The direction has unit length, so the shot flies at projectileSpeed however far the target is.
  if (auto* body = shot.GetComponent<engine::Rigidbody>()) body->SetVelocity(direction * projectileSpeed);
  shot.GetTransform().SetRotation(
      engine::EulerToQuaternion({0.0f, 0.0f, glm::degrees(std::atan2(direction.y, direction.x))}));
  // The shot starts at the shooter's own origin; the bullet needs this handle to pass through its
  // body.
  if (auto* bullet = shot.GetComponent<EnemyBullet>()) bullet->shooter = &Owner();
  // The gun arm comes up with the shot.
  if (auto* rig = Owner().GetComponent<engine::JointRig>()) rig->PlayPose(EnemyMotion::kAim, 0.6f);
  IsReloading = true;
  StartSequence(Reload());
}

engine::Sequence EnemyAIShoot::Reload() {
  co_await engine::WaitSeconds{kReloadSeconds};
  IsReloading = false;
}

}  // namespace game

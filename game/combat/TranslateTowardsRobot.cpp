/*
 * Draws a held object towards a target point, then lets physics throw it when a kick message
 * arrives. The body is kinematic from creation, so OnFrame moves the transform directly; ApplyKick
 * hands the object back to physics and schedules Dead by name. Dead deals the final damage through
 * the receivers it finds and, where needed, the kit's AI.
 */
#include "game/combat/TranslateTowardsRobot.h"

#include <algorithm>

#include "engine/messaging/Messages.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/Messages.h"
#include "game/combat/DamageManager.h"
#include "game/combat/PowerTargets.h"
#include "kits/third_person/AiShooterController.h"
#include "kits/traffic/AIVehicle.h"

namespace game {

TranslateTowardsRobot::TranslateTowardsRobot() {
  engine::ReceiveMessage(*this, messages::ApplyKick, [this](const engine::Vector3& dir) { ApplyKick(dir); });
  ExposeMethod("Dead", [this] { Dead(); });
  ExposeMethod("FyingPower", [this] { Dead(); });
}

void TranslateTowardsRobot::OnCreate() {
  // Held by the magnet, not by physics, until the kick.
  if (auto* body = Owner().GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
}

void TranslateTowardsRobot::OnFrame() {
  engine::SceneObject* target = TargetPos.Get();
  if (target == nullptr || stop) return;
  engine::Transform& self = GetTransform();
  const engine::Vector3 to = target->GetTransform().Position();
  const engine::Vector3 from = self.Position();
  const float dt = engine::Time::DeltaTime();
  if (Istranslate) {
    const float distance = glm::length(to - from);
    if (distance > kNear) {
      // At 20 m/s a 0.02 s frame moves 0.4 m: from 10 m away that is 0.04 of the way. Capping the
      // step at the distance keeps a long frame from overshooting the target.
      self.SetPosition(from + (to - from) * (std::min(kPullSpeed * dt, distance) / distance));
    } else {
      // Ends the upward move below as well, and later frames return early until stop is cleared.
      stop = true;
    }
  }
  if (IstranslateUp && !stop) {
    self.SetPosition(from + (to - self.Position()) * std::clamp(dt, 0.0f, 1.0f));
  }
}

void TranslateTowardsRobot::ApplyKick(const engine::Vector3& dir) {
  engine::SceneObject& o = Owner();
  // Whatever steers the object is switched off first, or it would go on driving it against the
  // impulse.
  if (auto* c = o.GetComponent<kits::AIVehicle>()) c->SetEnabled(false);
  if (auto* c = o.GetComponent<engine::NavMeshAgent>()) c->SetEnabled(false);
  if (auto* c = o.GetComponent<kits::AiShooterController>()) c->SetEnabled(false);
  if (auto* body = o.GetComponent<engine::Rigidbody>()) {
    body->SetConstraints(engine::RigidbodyConstraints::None);
    // A kinematic body ignores forces, so this has to come before AddForce.
    body->SetKinematic(false);
    // An enemy gets the same impulse whatever its mass, so a lighter one flies faster. For the
    // rest the mass cancels out: 1500 kg gets 3000 times dir, a speed change of 2 times dir.
    const engine::Vector3 impulse = o.CompareTag("Enemy") ? dir * 60.0f : dir * body->Mass() * 2.0f;
    body->AddForce(impulse, engine::ForceMode::Impulse);
  }
  Invoke("Dead", kDeadAfterKick);
}

void TranslateTowardsRobot::Dead() {
  engine::SceneObject& o = Owner();
  DamageManager* own = PowerTargets::ReceiverOn(o);
  DamageManager* above = PowerTargets::ReceiverAbove(o);
  if (own != nullptr && !own->isPlayer) own->ApplyDamage(kDeathDamage);
  // The same receiver a second time takes nothing: its hit points are already gone.
  if (above != nullptr && !above->isPlayer) above->ApplyDamage(kDeathDamage);
  // An enemy's receiver has handed the hit to the kit's AI already.
  if (own == nullptr || !own->isEnemy) PowerTargets::HandToAi(o, kDeathDamage, GetTransform().Position(), &o);
}

}  // namespace game

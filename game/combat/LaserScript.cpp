/*
 * Turns a held key into a beam and a raycast that damages an EnemyCar. OnFrame compares the key
 * with its last state and calls fire or NoFire only on a change; while gofire is set, Burn casts
 * the ray, fits the bar to it and deals the damage.
 */
#include "game/combat/LaserScript.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/combat/EnemyCar.h"
#include "kits/touch_controls/TouchControls.h"
#include "kits/weapon_effects/EffectPool.h"

namespace game {

void LaserScript::fire() {
  if (engine::SceneObject* beam = laser.Get()) beam->SetActive(true);
  gofire = true;
}

void LaserScript::NoFire() {
  if (engine::SceneObject* beam = laser.Get()) beam->SetActive(false);
  gofire = false;
}

void LaserScript::OnFrame() {
  // The U key stands for the button (an on-screen laser button feeds it too).
  const bool held = kits::TouchControls::GetKey("U");
  if (held && !keyHeld_) fire();
  if (!held && keyHeld_) NoFire();
  keyHeld_ = held;
  if (gofire) Burn();
}

// With keyHeld_ cleared, a key still down when the car comes back counts as a new press and fires
// again.
void LaserScript::OnDeactivate() {
  // A car put away (back to the robot) takes its beam with it.
  keyHeld_ = false;
  NoFire();
}

void LaserScript::Burn() {
  const engine::Transform& t = GetTransform();
  const engine::Vector3 from = t.Position() + engine::kUp * rise + t.Forward() * noseOffset;
  engine::RaycastHit hit;
  const bool met = engine::Physics::Raycast(from, t.Forward(), hit, kRange, engine::LayerMasks::kDefaultRaycast,
                                            engine::QueryTriggers::Ignore) &&
                   hit.transform != nullptr;
  if (engine::SceneObject* beam = laser.Get(); beam != nullptr && beamLength > 0.0f) {
    // With beamLength 20 and a hit at 8, the bar is scaled to 8 and centred at 2.2 + 4 = 6.2 along
    // the forward axis.
    const float shown = met ? std::min(hit.distance, beamLength) : beamLength;
    engine::Transform& bar = beam->GetTransform();
    const engine::Vector3 size = bar.LocalScale();
    bar.SetLocalScale({size.x, size.y, std::max(shown, 0.05f)});
    bar.SetLocalPosition({bar.LocalPosition().x, rise, noseOffset + shown * 0.5f});
  }
  if (!met) return;
  engine::SceneObject& struck = hit.transform->Owner();
  // The ray may strike a part of the car, so the EnemyCar is looked for up through the parents.
  // Anything else still cuts the beam short but takes no damage.
  EnemyCar* car = struck.GetComponentInParent<EnemyCar>();
  if (car == nullptr) return;
  car->EnemyCarHealthHandler(kDamage);
  if (kits::EffectPool* pool = effects.Get()) {
    pool->Play(kits::EffectPool::Kind::Burn, hit.point, 0.8f);
  } else if (effect.IsSet()) {
    engine::SceneObject& burn =
        engine::Spawn(effect.name, {hit.point, engine::IdentityRotation(), &struck.GetTransform(), false});
    engine::Destroy(&burn, kEffectSeconds);
  }
}

}  // namespace game

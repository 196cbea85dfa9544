/*
 * Turns a receiver's distance and health type into one signed amount, then damages or heals it.
 * Physics trigger callbacks feed Apply one receiver at a time, while Trigger feeds it those found
 * in a sphere around the centre.
 */
#include "game/vehicle_combat/damage/HealthModifierVolume.h"

#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/damage/DamageReceiver.h"

namespace tarsk::kestrel {

void HealthModifierVolume::Apply(DamageReceiver& receiver, bool perSecond) {
  const engine::Vector3 here = GetTransform().Position();
  const engine::Vector3 closest = receiver.GetClosestPoint(here);
  const float d = glm::length(closest - here);
  // With no reach the whole volume is its centre.
  const float a = effectByDistanceCurve.Evaluate(maxEffectDistance > 0.0f ? d / maxEffectDistance : 0.0f);
  const HealthTypeChangeRate* rate = nullptr;
  // The first entry for the receiver's type wins; later duplicates are ignored.
  for (const HealthTypeChangeRate& r : healthTypeChangeRates) {
    if (r.healthType == receiver.GetHealthType()) {
      rate = &r;
      break;
    }
  }
  if (rate == nullptr) {
    onTriggered.Invoke();
    return;
  }
  // With a rate of -20, a curve value of 0.5 and a frame of 0.02 s this is -0.2, so 0.2 damage;
  // without perSecond it is the full 10. An amount of 0 calls neither Damage nor Heal.
  const float amount = a * rate->changeRate * (perSecond ? engine::Time::DeltaTime() : 1.0f);
  if (amount < 0.0f) {
    receiver.Damage(std::fabs(amount), closest, healthModifierType, &GetTransform());
  } else if (amount > 0.0f) {
    receiver.Heal(amount, closest, healthModifierType, &GetTransform());
  }
}

void HealthModifierVolume::Trigger(bool perSecond) {
  engine::Physics::OverlapSphere(GetTransform().Position(), maxEffectDistance, overlaps_);
  for (engine::Collider* c : overlaps_) {
    if (DamageReceiver* r = c->Owner().GetComponent<DamageReceiver>()) Apply(*r, perSecond);
  }
}

void HealthModifierVolume::OnTriggerEnter(engine::Collider& other) {
  // Enter and stay test the same flag in opposite ways, so a volume acts either once on entry or
  // over time, not both.
  if (continuousPerSecond) return;
  if (DamageReceiver* r = other.Owner().GetComponent<DamageReceiver>()) Apply(*r, false);
}

void HealthModifierVolume::OnTriggerStay(engine::Collider& other) {
  if (!continuousPerSecond) return;
  if (DamageReceiver* r = other.Owner().GetComponent<DamageReceiver>()) Apply(*r, true);
}

}  // namespace tarsk::kestrel

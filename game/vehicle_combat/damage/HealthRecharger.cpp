/*
 * Stamps the times of hits and destruction from the damageable's events, then compares them with
 * the clock each frame to decide whether to restore or recharge.
 */
#include "game/vehicle_combat/damage/HealthRecharger.h"

#include "engine/time/Time.h"

namespace tarsk::kestrel {

void HealthRecharger::OnCreate() {
  Damageable* d = damageable.Get();
  if (d == nullptr) return;
  d->onDamaged.Subscribe([this](float, engine::Vector3, const HealthModifierType*,
                                engine::Transform*) { lastDamageTime = engine::Time::SinceStart(); },
                         this);
  d->onDestroyed.Subscribe([this] { destroyedTime = engine::Time::SinceStart(); }, this);
}

void HealthRecharger::OnFrame() {
  Damageable* d = damageable.Get();
  if (d == nullptr) return;
  const double now = engine::Time::SinceStart();
  if (d->Destroyed() && restoreAfterDestroyed && now - destroyedTime > restoreDelay) {
    d->Restore(restoreFullHealthImmediately);
  }
  // Destroyed is asked again because the restore above may have just changed it; a revived part
  // still waits out the pause since its last hit.
  if (d->Destroyed() || now - lastDamageTime < damageRechargePause) return;
  d->SetHealth(d->CurrentHealth() + healthRechargeRate * engine::Time::DeltaTime());
}

}  // namespace tarsk::kestrel

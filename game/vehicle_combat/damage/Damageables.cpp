/*
 * Subscribes to each part's destroyed and restored events and checks the whole set again whenever
 * one of them fires.
 */
#include "game/vehicle_combat/damage/Damageables.h"

namespace tarsk::kestrel {

void Damageables::OnCreate() {
  for (const auto& h : damageables) {
    if (Damageable* d = h.Get()) {
      d->onDestroyed.Subscribe([this] { CheckDestroyed(); }, this);
      d->onRestored.Subscribe([this] { CheckRestored(); }, this);
    }
  }
}

void Damageables::CheckDestroyed() {
  for (const auto& h : damageables) {
    // Expired handles are skipped, so they never hold the set back. With three parts, one of them
    // gone, destroying the other two is enough.
    if (const Damageable* d = h.Get(); d != nullptr && !d->Destroyed()) return;
  }
  onDestroyed.Invoke();
}

void Damageables::CheckRestored() {
  for (const auto& h : damageables) {
    if (const Damageable* d = h.Get(); d != nullptr && d->Destroyed()) return;
  }
  onRestored.Invoke();
}

void Damageables::Destroy() {
  for (const auto& h : damageables) {
    if (Damageable* d = h.Get()) d->Destroy();
  }
}

void Damageables::Restore() {
  for (const auto& h : damageables) {
    if (Damageable* d = h.Get()) d->Restore(true);
  }
}

}  // namespace tarsk::kestrel

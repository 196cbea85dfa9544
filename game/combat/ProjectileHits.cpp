/*
 * Turns one projectile hit into up to three damage calls, each on a receiver looked up from the
 * struck object, and then lets a struck player form pass its loss on. Delivery wraps the same path
 * as a callback that drops hits with no struck object.
 */
#include "game/combat/ProjectileHits.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/DamageManager.h"
#include "game/combat/HealthManager.h"

namespace game {

void ProjectileHits::Deliver(engine::SceneObject& struck, float damage, const engine::Handle<engine::SceneObject>& owner) {
  // The fraction is cut off, so a damage of 12.9 deals 12.
  const DamagePack pack{engine::TruncateToInt(damage), owner};
  // Each receiver is looked up again: a hit before it may have removed the one found.
  engine::Handle<engine::SceneObject> target = &struck;
  if (DamageManager* above = struck.GetComponentInParent<DamageManager>()) above->ApplyDamage(pack);
  // Once the handle is empty, `struck` refers to a destroyed object and must not be touched.
  if (!target) return;
  if (DamageManager* below = struck.GetComponentInChildren<DamageManager>()) below->ApplyDamage(pack);
  if (!target) return;
  if (DamageManager* own = struck.GetComponent<DamageManager>()) own->ApplyDamage(pack.Damage);
  if (!target || !struck.CompareTag("Player")) return;
  engine::Log::Info("Player Damaged");
  if (HealthManager* health = struck.GetComponent<HealthManager>()) health->damageReceivedTraffic();
}

kits::DamageDelivery ProjectileHits::Delivery() {
  return [](const kits::ShotHit& hit) {
    if (hit.struck != nullptr) Deliver(*hit.struck, static_cast<float>(hit.damage), hit.owner);
  };
}

}  // namespace game

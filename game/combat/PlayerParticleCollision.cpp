/*
 * Passes kDamage to the car component of an enemy-tagged object hit by particles, and logs the hit
 * even without that component.
 */
#include "game/combat/PlayerParticleCollision.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/combat/EnemyCar.h"

namespace game {

void PlayerParticleCollision::OnParticleCollision(engine::SceneObject& other) {
  if (!other.CompareTag("Enemy")) return;
  if (auto* car = other.GetComponent<EnemyCar>()) car->EnemyCarHealthHandler(kDamage);
  engine::Log::Info("the player is hitting by particles");
}

}  // namespace game

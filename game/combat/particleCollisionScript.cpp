/*
 * Logs a line when particles hit an object tagged "Player"; other hits are ignored.
 */
#include "game/combat/particleCollisionScript.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace game {

void particleCollisionScript::OnParticleCollision(engine::SceneObject& other) {
  if (other.CompareTag("Player")) engine::Log::Info("the player is hitting by particles");
}

}  // namespace game

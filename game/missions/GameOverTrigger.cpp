/*
 * Raises the event only for an object tagged "Player"; other entries are ignored.
 */
#include "game/missions/GameOverTrigger.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"

namespace game {

void GameOverTrigger::OnTriggerEnter(engine::Collider& other) {
  if (other.Owner().CompareTag("Player")) GameOverEvent.Invoke();
}

}  // namespace game

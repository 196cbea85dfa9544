/*
 * Passes a trigger entry on to the callback, whatever entered.
 */
#include "game/missions/Checkpoint.h"

namespace game {

void Checkpoint::OnTriggerEnter(engine::Collider& /*other*/) {
  if (CheckpointActivated) CheckpointActivated();
}

}  // namespace game

/*
 * Makes its object the traffic controller's player on activation; without a controller nothing
 * happens.
 */
#include "game/combat/AiTargetAssigner.h"

#include "engine/scene/SceneObject.h"
#include "game/combat/AIContoller.h"

namespace game {

void AiTargetAssigner::OnActivate() {
  if (AIContoller* manager = AIContoller::manager.Get()) manager->player = &Owner();
}

}  // namespace game

/*
 * Runs one up-or-down detector per foot late in each frame and raises that foot's event on the
 * change from up to down.
 */
#include "game/vehicle_combat/engines/RigidbodyCharacterFootstepController.h"

#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel {

void RigidbodyCharacterFootstepController::CheckFoot(const engine::SceneObject* foot, bool& down, Event<>& onDown,
                                                     int footIndex) {
  if (foot == nullptr) return;
  const float height = GetTransform().InverseTransformPoint(foot->GetTransform().Position()).y;
  if (height <= footstepDownHeightThreshold) {
    if (!down) {
      // Both fields change before the event, so listeners already see this foot down and the other
      // one (1 - 0 = 1, 1 - 1 = 0) as next.
      down = true;
      nextFoot = 1 - footIndex;
      onDown.Invoke();
    }
  } else {
    down = false;
  }
}

// Late in the frame, after the walk animation has placed the feet.
void RigidbodyCharacterFootstepController::OnLateFrame() {
  CheckFoot(leftFoot.Get(), leftFootDown, onLeftFootDown, 0);
  CheckFoot(rightFoot.Get(), rightFootDown, onRightFootDown, 1);
}

}  // namespace tarsk::kestrel

/*
 * Scales the turn by the frame's time, so the speed does not depend on frame rate.
 */
#include "game/decor/GenericRotation.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void GenericRotation::OnFrame() {
  Owner().GetTransform().Rotate(RotationTransform * RotationSpeed * engine::Time::DeltaTime());
}

}  // namespace game

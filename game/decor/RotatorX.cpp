/*
 * Turns the object about the up axis, whatever the X and Z in the names suggest.
 */
#include "game/decor/RotatorX.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void RotatorX::OnFrame() {
  Owner().GetTransform().Rotate(engine::kUp, rotationVelocityZ * engine::Time::DeltaTime());
}

}  // namespace game

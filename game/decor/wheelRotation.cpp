/*
 * Turns the object 10 degrees about X per frame, so its speed follows the frame rate.
 */
#include "game/decor/wheelRotation.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

void wheelRotation::OnFrame() { Owner().GetTransform().Rotate(engine::Vector3(10.0f, 0.0f, 0.0f)); }

}  // namespace game

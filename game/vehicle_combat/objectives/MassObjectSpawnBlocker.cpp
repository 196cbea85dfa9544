/*
 * Tests whether a point lies inside a sphere around this object; MassObjectSpawner drops a
 * candidate that is. A radius of 0 or less blocks nothing.
 */
#include "game/vehicle_combat/objectives/MassObjectSpawnBlocker.h"

#include "engine/scene/Transform.h"

namespace tarsk::kestrel {

bool MassObjectSpawnBlocker::IsBlocked(const engine::Vector3& position) const {
  return glm::length(position - GetTransform().Position()) < clearanceRadius;
}

}  // namespace tarsk::kestrel

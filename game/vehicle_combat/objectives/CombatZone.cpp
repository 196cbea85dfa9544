/*
 * Limits a world position to a box by clamping it in the zone's local axes, so the box turns with
 * the zone.
 */
#include "game/vehicle_combat/objectives/CombatZone.h"

#include <glm/common.hpp>

#include "engine/scene/Transform.h"

engine::Vector3 CombatZone::ClampToBounds(const engine::Vector3& position) const {
  const engine::Transform& t = GetTransform();
  // A negative half size would put the lower clamp limit above the upper one.
  const engine::Vector3 extents = glm::abs(bounds.extents);
  const engine::Vector3 local = glm::clamp(t.InverseTransformPoint(position), -extents, extents);
  return t.TransformPoint(local);
}

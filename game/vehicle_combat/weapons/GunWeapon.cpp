/*
 * Works out the point a gun should aim at to meet a moving target.
 */
#include "game/vehicle_combat/weapons/GunWeapon.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/weapons/TargetLeader.h"

namespace tarsk::kestrel {

engine::Vector3 GunWeapon::GetLeadTargetPosition(const engine::Vector3& targetPosition,
                                                 const engine::Vector3& targetVelocity) const {
  const engine::Vector3 position = GetTransform().Position();
  const float speed = Speed();
  // With a range of 1000, a target 1200 away gets no lead; an infinite speed means no flight time
  // to lead for.
  if (glm::length(targetPosition - position) > Range() || std::isinf(speed)) return targetPosition;
  return TargetLeader::GetLeadPosition(position, speed, targetPosition, targetVelocity);
}

}  // namespace tarsk::kestrel

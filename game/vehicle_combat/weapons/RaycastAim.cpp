/*
 * Finds the aim point by starting from the full-range point and replacing it with the nearest
 * acceptable hit of a multi-hit ray.
 */
#include "game/vehicle_combat/weapons/RaycastAim.h"

#include <algorithm>

#include "engine/core/MathUtil.h"
#include "engine/physics/Physics.h"

namespace tarsk::kestrel {

engine::Vector3 RaycastAim::Find(const engine::Vector3& origin, const engine::Vector3& direction, float range,
                                 engine::LayerMask mask, engine::QueryTriggers triggers,
                                 const engine::Rigidbody* ownBody) {
  // Normalised so that range is a true length whatever the size of the direction passed in.
  const engine::Vector3 unit = engine::Normalized(direction);
  engine::Vector3 point = origin + unit * range;
  if (hits_.capacity() == 0) hits_.reserve(16);
  engine::Physics::RaycastAll(origin, unit, hits_, range, mask, triggers);
  // Stable, so among equal distances the first reported stays first.
  std::stable_sort(hits_.begin(), hits_.end(),
                   [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
  for (const engine::RaycastHit& hit : hits_) {
    // The null test matters: without it a caller with no body would also skip hits that have no
    // rigidbody.
    if (ownBody != nullptr && hit.rigidbody == ownBody) continue;
    point = hit.point;
    break;
  }
  return point;
}

}  // namespace tarsk::kestrel

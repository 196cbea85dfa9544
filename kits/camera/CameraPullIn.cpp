/*
 * Sweeps a sphere from pivot to desired position and remembers the resulting distance between
 * calls, so that coming in is immediate and going out is gradual.
 */
#include "kits/camera/CameraPullIn.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace kits {
namespace {

bool BelongsTo(const engine::Collider& collider, const engine::SceneObject* followed) {
  if (followed == nullptr) return false;
  const engine::Transform& t = collider.GetTransform();
  return &t == &followed->GetTransform() || t.IsChildOf(followed->GetTransform());
}

}  // namespace

engine::Vector3 CameraPullIn::Resolve(const engine::Vector3& pivot, const engine::Vector3& desired,
                                      const engine::SceneObject* followed, float dt) {
  const engine::Vector3 offset = desired - pivot;
  const float wanted = glm::length(offset);
  // Too short to give a direction; dividing by it could produce invalid numbers.
  if (wanted < 1e-4f) {
    distance_ = wanted;
    return desired;
  }
  const engine::Vector3 dir = offset / wanted;
  float free = wanted;
  for (const engine::RaycastHit& hit :
       engine::Physics::SphereCastAll(pivot, radius, dir, wanted, mask, engine::QueryTriggers::Ignore)) {
    if (hit.collider == nullptr || BelongsTo(*hit.collider, followed)) continue;
    free = std::min(free, hit.distance);
  }
  // Capping `closest` at `wanted` keeps the lower bound from exceeding the upper, which std::clamp
  // requires.
  free = std::clamp(free, std::min(closest, wanted), wanted);
  // With 9 wanted and a wall at 4, the distance drops to 4 at once; when the wall is gone, 0.1 s
  // at speed 6 gives 4.6.
  if (distance_ < 0.0f || free <= distance_) {
    distance_ = free;
  } else {
    distance_ = std::min(free, distance_ + returnSpeed * std::max(dt, 0.0f));
  }
  return pivot + dir * distance_;
}

}  // namespace kits

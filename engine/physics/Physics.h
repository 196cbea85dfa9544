#pragma once
#include <limits>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Collider;

// Queries against the current runtime's physics world. They see the world as of the last
// physics step plus colliders added since (call SyncTransforms to include objects moved
// since). Directions need not be unit length; a zero direction finds nothing. Rays and
// sweeps that start inside a collider do not report it. "All" results come unsorted.
class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  // "No limit" is this far, which covers any level.
  static constexpr float kMaxQueryDistance = 100000.0f;

  static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                      LayerMask mask = LayerMasks::kDefaultRaycast, QueryTriggers triggers = QueryTriggers::UseDefault);
  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                      LayerMask mask = LayerMasks::kDefaultRaycast, QueryTriggers triggers = QueryTriggers::UseDefault);
  static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance = kInfinity, LayerMask mask = LayerMasks::kDefaultRaycast,
                                            QueryTriggers triggers = QueryTriggers::UseDefault);
  // The same into `results` (cleared first). A buffer that kept its capacity from earlier calls
  // costs no allocation, which is what per-shot scans in a fight want.
  static void RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& results,
                         float maxDistance = kInfinity, LayerMask mask = LayerMasks::kDefaultRaycast,
                         QueryTriggers triggers = QueryTriggers::UseDefault);

  static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance = kInfinity, LayerMask mask = LayerMasks::kDefaultRaycast,
                         QueryTriggers triggers = QueryTriggers::UseDefault);
  static std::vector<RaycastHit> SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                               float maxDistance = kInfinity,
                                               LayerMask mask = LayerMasks::kDefaultRaycast,
                                               QueryTriggers triggers = QueryTriggers::UseDefault);
  static void SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                            std::vector<RaycastHit>& results, float maxDistance = kInfinity,
                            LayerMask mask = LayerMasks::kDefaultRaycast,
                            QueryTriggers triggers = QueryTriggers::UseDefault);
  static std::vector<RaycastHit> BoxCastAll(const Vector3& center, const Vector3& halfExtents,
                                            const Vector3& direction, const Quaternion& orientation = IdentityRotation(),
                                            float maxDistance = kInfinity, LayerMask mask = LayerMasks::kDefaultRaycast,
                                            QueryTriggers triggers = QueryTriggers::UseDefault);

  // Colliders touching or inside the sphere, each once.
  static std::vector<Collider*> OverlapSphere(const Vector3& position, float radius,
                                              LayerMask mask = LayerMasks::kEverything,
                                              QueryTriggers triggers = QueryTriggers::UseDefault);
  static void OverlapSphere(const Vector3& position, float radius, std::vector<Collider*>& results,
                            LayerMask mask = LayerMasks::kEverything, QueryTriggers triggers = QueryTriggers::UseDefault);

  static Vector3 Gravity();
  static void SetGravity(const Vector3& gravity);
  static void SyncTransforms();
};

}  // namespace engine

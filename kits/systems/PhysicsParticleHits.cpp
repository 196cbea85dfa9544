/*
 * Answers a particle's move with one ray as long as the move; hit is written only when the answer
 * is true.
 */
#include "kits/systems/PhysicsParticleHits.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"

namespace kits {

bool PhysicsParticleHits::Segment(const engine::Vector3& from, const engine::Vector3& to, std::uint32_t layers,
                                  engine::ParticleHit& hit) {
  const engine::Vector3 path = to - from;
  const float length = glm::length(path);
  // The negated test also refuses a NaN length, and a near-zero one would give the ray no usable
  // direction.
  if (!(length > 1e-5f)) return false;
  engine::RaycastHit ray;
  if (!engine::Physics::Raycast(from, path / length, ray, length, layers, engine::QueryTriggers::Ignore)) return false;
  if (ray.collider == nullptr) return false;
  hit.object = &ray.collider->Owner();
  hit.point = ray.point;
  hit.normal = ray.normal;
  return true;
}

}  // namespace kits

#pragma once
#include "engine/effects/ParticleHitTest.h"

namespace kits {

// Colliding particles' hit tests answered by the physics world: a ray along the particle's
// path, solid colliders only (triggers are volumes, not surfaces a spark bounces off).
class PhysicsParticleHits final : public engine::ParticleHitTest {
 public:
  bool Segment(const engine::Vector3& from, const engine::Vector3& to, std::uint32_t layers,
               engine::ParticleHit& hit) override;
};

}  // namespace kits

#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace kits {

// Keeps a rigid body afloat in water: box triggers tagged "Water" whose top is the surface.
// Each physics step every float point (local to the body) under the surface is pushed up in
// proportion to how deep it is, so the body settles with each point `draft` metres under and
// rolls and pitches back level as a hull does; the motion through the water is damped. Out of
// the water it is a plain body under gravity.
class Buoyancy : public engine::Component {
 public:
  std::vector<engine::Vector3> floatPoints;  ///< local to the body; at least one
  float draft = 0.35f;          ///< metres each point sits under the surface at rest
  float maxDepthFactor = 3.0f;  ///< a point pushed deeper lifts no more than this many times its share
  float heaveDamping = 6.0f;    ///< per second, on each point's up and down speed
  float waterDrag = 0.6f;       ///< per second, on the speed across the water
  float waterAngularDrag = 2.5f;  ///< per second, on the turn

  // Any float point is in the water.
  bool InWater() const { return inWater_; }
  // The surface under the body's origin; meaningful while InWater().
  float SurfaceHeight() const { return surface_; }
  // The surface above a world point: true when the point lies in a water volume (below its top
  // and inside its footprint), with that top in `height`.
  static bool SurfaceAt(const engine::Vector3& point, const std::vector<engine::BoxCollider*>& waters, float& height);

  void OnPhysicsStep() override;

 private:
  void FindWaters(const engine::Rigidbody& body);

  std::vector<engine::BoxCollider*> waters_;  // this step's nearby volumes, read in the same step
  bool inWater_ = false;
  float surface_ = 0.0f;
};

}  // namespace kits

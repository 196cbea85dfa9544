#pragma once
#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/physics/QueryTriggers.h"
#include "kits/weapon_effects/DamageDelivery.h"

namespace engine {
class Collider;
}  // namespace engine

namespace kits {

// A blast: everything within `radius` takes damage falling off in a straight line from the
// full amount at the centre to none at the edge (measured to the nearest point of each thing),
// each struck object once however many colliders it has. Whoever set it off is spared. Asked
// to take in triggers, it takes those that ride on a body (walkers) and never bare volumes.
class Explosion {
 public:
  // The damage at `distance` from the centre of a blast of `radius`, rounded to a whole number;
  // none at the edge and beyond.
  static int DamageAt(int damage, float distance, float radius);
  // Hands a hit to each object in reach; returns how many were hit.
  static int Detonate(const engine::Vector3& centre, float radius, int damage, engine::SceneObject* owner,
                      const DamageDelivery& deliver, engine::LayerMask mask = engine::LayerMasks::kEverything,
                      engine::QueryTriggers triggers = engine::QueryTriggers::Ignore);
  // A trigger with no body: a volume that senses, never something a shot or a blast strikes.
  static bool IsBareTrigger(const engine::Collider* collider);
};

}  // namespace kits

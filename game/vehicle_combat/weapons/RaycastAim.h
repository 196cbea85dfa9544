#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/physics/QueryTriggers.h"
#include "engine/physics/RaycastHit.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace tarsk::kestrel {

// Where an aim ray lands: the nearest hit along it that is not the aiming vehicle's own body,
// else the point at full range. Keeps its hit buffer, so aiming every frame allocates nothing.
class RaycastAim {
 public:
  engine::Vector3 Find(const engine::Vector3& origin, const engine::Vector3& direction, float range,
                       engine::LayerMask mask, engine::QueryTriggers triggers, const engine::Rigidbody* ownBody);

 private:
  std::vector<engine::RaycastHit> hits_;
};

}  // namespace tarsk::kestrel

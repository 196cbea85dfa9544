#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace tarsk::kestrel {

// Keeps a mass spawner's copies out of a sphere around it (a base, a spawn point, a lane).
class MassObjectSpawnBlocker : public engine::Component {
 public:
  float clearanceRadius = 300.0f;

  /// Closer than the clearance radius (a point exactly on it is free).
  virtual bool IsBlocked(const engine::Vector3& position) const;
};

}  // namespace tarsk::kestrel

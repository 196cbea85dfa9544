#pragma once
#include "engine/core/Math.h"

namespace tarsk::kestrel {

// What the aim controller points: every mounted weapon.
class IAimer {
 public:
  virtual ~IAimer() = default;
  virtual void Aim(const engine::Vector3& position) = 0;
  virtual void ClearAim() = 0;
  virtual void SetAimingEnabled(bool enabled) = 0;
};

}  // namespace tarsk::kestrel

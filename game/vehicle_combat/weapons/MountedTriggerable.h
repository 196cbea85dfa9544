#pragma once
#include <vector>

#include "engine/scene/Handle.h"

namespace tarsk::kestrel {

class Triggerable;
class Turret;

// A triggerable the vehicle's manager drives, with its trigger index in each trigger group.
struct MountedTriggerable {
  engine::Handle<Turret> turret;  ///< the turret on the triggerable's object, if any
  engine::Handle<Triggerable> triggerable;
  std::vector<int> triggerValuesByGroup;
};

}  // namespace tarsk::kestrel

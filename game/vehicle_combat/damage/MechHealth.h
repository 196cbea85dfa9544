#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/damage/Damageable.h"

namespace game {

// The five parts of a mech, named for the scenes that wire them; no behaviour of its own.
class MechHealth : public engine::Component {
 public:
  engine::Handle<tarsk::kestrel::Damageable> leftArm, rightArm, torso, leftLeg, rightLeg;
};

}  // namespace game

#pragma once
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/damage/Damageable.h"

namespace game {

// A part whose loss slows the mech: a destroyed leg takes its share of the movement away.
struct DamageableMovementModifier {
  engine::Handle<tarsk::kestrel::Damageable> damageable;
  float movementModifier = 0.5f;
};

}  // namespace game

#pragma once
#include "engine/core/Math.h"
#include "game/vehicle_combat/radar/Team.h"

namespace tarsk::kestrel::radar {

// A colour that replaces a team's default colour on one HUD piece.
struct TeamColor {
  const Team* team = nullptr;
  engine::Vector4 color{1.0f};
};

}  // namespace tarsk::kestrel::radar

#pragma once
#include <vector>

#include "game/combat/AttackHandle.h"

namespace game {

// A melee attack chain: its steps in order.
struct AttackSequence {
  std::vector<AttackHandle> sequence;
};

}  // namespace game

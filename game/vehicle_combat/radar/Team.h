#pragma once
#include <algorithm>
#include <vector>

#include "engine/core/Math.h"

namespace tarsk::kestrel::radar {

// A side in a fight; a data record compared by identity. Friend or foe is read from the
// hostile list of the side that asks, so hostility need not be mutual.
struct Team {
  engine::Vector4 defaultColor{1.0f};
  std::vector<const Team*> hostileTeams;

  bool IsHostileTo(const Team* other) const {
    return other != nullptr && std::find(hostileTeams.begin(), hostileTeams.end(), other) != hostileTeams.end();
  }
};

/// True when `team` counts `other` as an enemy; without a team of its own nothing is hostile.
inline bool IsHostile(const Team* team, const Team* other) { return team != nullptr && team->IsHostileTo(other); }
/// Same team (both none counts as the same).
inline bool IsFriendly(const Team* team, const Team* other) { return team == other; }

}  // namespace tarsk::kestrel::radar

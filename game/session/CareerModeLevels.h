#pragma once
#include <string>

namespace game {

// One career level's set-up, as the city scene configures it.
struct CareerModeLevels {
  std::string objcetive;        ///< objective text (levels 0 to 2)
  int enemiesToKill = 0;        ///< kills that complete the level (levels 0 to 2)
  bool isAirCraft = false;      ///< the level starts in the aircraft
  std::string _objectiveSprite; ///< objective picture (levels 0 to 2)
};

}  // namespace game

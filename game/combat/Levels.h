#pragma once
#include <string>
#include <vector>

namespace game {

// The enemies one career level puts down on each spawn tick: indices into the traffic
// controller's pedestrian templates.
struct Levels {
  std::string levelNo;
  std::vector<int> ememiesAiId;
};

}  // namespace game

#pragma once
#include <string>

namespace game {

// One robot set as the end-of-level screen shows it.
struct Items {
  std::string itemName = "...Type Name Here...";
  std::string itemSprite;  ///< sprite name
};

}  // namespace game

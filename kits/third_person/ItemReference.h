#pragma once
#include <string>

namespace kits {

// An item handed to an item manager: which one, how many, and whether to equip it at once.
struct ItemReference {
  std::string id;
  int amount = 1;
  bool autoEquip = false;
};

}  // namespace kits

#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "kits/third_person/ItemReference.h"

namespace kits {

// What a character carries and what it holds in each equip area (0 = the hands). Leaving an
// item puts it back in the inventory; "not immediately" lets the unequip play out first.
class ItemManager : public engine::Component {
 public:
  void AddItem(const ItemReference& item);
  void EquipItem(const std::string& id, int equipArea = 0);
  void LeaveEquippedItem(int equipArea, bool immediately);
  // The item held in the area, or "" when it is empty.
  std::string EquippedItem(int equipArea) const;
  int Amount(const std::string& id) const;

 private:
  std::map<std::string, int> inventory_;
  std::map<int, std::string> equipped_;
};

}  // namespace kits

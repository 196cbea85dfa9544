/*
 * Keeps counts by item id and one equipped id per area, in separate maps: equipping needs a count
 * above zero but does not lower it, so leaving an item only clears its area.
 */
#include "kits/third_person/ItemManager.h"

namespace kits {

void ItemManager::AddItem(const ItemReference& item) {
  if (item.id.empty() || item.amount <= 0) return;
  // A new id starts at zero: adding 2, then 3, gives 5.
  inventory_[item.id] += item.amount;
  if (item.autoEquip) EquipItem(item.id, 0);
}

void ItemManager::EquipItem(const std::string& id, int equipArea) {
  if (Amount(id) <= 0) return;
  equipped_[equipArea] = id;
}

void ItemManager::LeaveEquippedItem(int equipArea, bool /*immediately*/) { equipped_.erase(equipArea); }

std::string ItemManager::EquippedItem(int equipArea) const {
  auto it = equipped_.find(equipArea);
  return it == equipped_.end() ? std::string() : it->second;
}

int ItemManager::Amount(const std::string& id) const {
  auto it = inventory_.find(id);
  return it == inventory_.end() ? 0 : it->second;
}

}  // namespace kits

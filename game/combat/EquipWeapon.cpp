/*
 * Turns a weapon number into an item id and has the item manager swap what the hands hold for that
 * item. Without a manager, set beforehand or found on the owner at creation, equipping and
 * unequipping do nothing.
 */
#include "game/combat/EquipWeapon.h"

#include "engine/scene/SceneObject.h"
#include "kits/third_person/ItemReference.h"

namespace game {

EquipWeapon::EquipWeapon() {
  ExposeMethod("equipTestWeapon", [this] { Equip(testWeaponNum); });
}

void EquipWeapon::OnCreate() {
  if (itemManager.Get() == nullptr) itemManager = Owner().GetComponent<kits::ItemManager>();
}

void EquipWeapon::OnSceneStart() {
  if (useTestWeapon) Invoke("equipTestWeapon", kTestWeaponSeconds);
}

std::string EquipWeapon::ItemId(int number) const {
  // With two ids listed, 1 gives the second and 2 gives "Weapon2"; a negative number takes the
  // fallback too, so -1 becomes "Weapon-1".
  if (number >= 0 && static_cast<std::size_t>(number) < itemIds.size()) return itemIds[static_cast<std::size_t>(number)];
  return "Weapon" + std::to_string(number);
}

void EquipWeapon::Equip(int rand) {
  kits::ItemManager* items = itemManager.Get();
  if (items == nullptr) return;
  const int number = useTestWeapon ? testWeaponNum : rand;
  const kits::ItemReference item{ItemId(number), 1, true};
  // The hands are emptied first, then the item is added and, being auto-equipped, taken up.
  items->LeaveEquippedItem(0, true);
  items->AddItem(item);
}

void EquipWeapon::UnEquipWeapon() {
  if (kits::ItemManager* items = itemManager.Get()) items->LeaveEquippedItem(0, false);
}

void EquipWeapon::equipWeaponOneTime(int num) { Equip(num); }

}  // namespace game

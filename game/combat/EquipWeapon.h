#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/third_person/ItemManager.h"

namespace game {

// The hand-held weapon of the third-person shooter: equips a weapon of the kit's inventory by
// its number, through the item manager it takes from its own object when it is created.
class EquipWeapon : public engine::Component {
 public:
  engine::Handle<kits::ItemManager> itemManager;
  int testWeaponNum = 0;
  bool useTestWeapon = false;
  // The kit's item names by number: weapon n is itemIds[n] ("Weapon" + n past the list's end).
  std::vector<std::string> itemIds;

  static constexpr double kTestWeaponSeconds = 0.5;

  EquipWeapon();

  // Equips weapon `rand` (the test weapon instead while useTestWeapon is set): one of it, put in
  // the hands at once; what the hands held goes back to the inventory first.
  void Equip(int rand);
  void UnEquipWeapon();
  void equipWeaponOneTime(int num);
  std::string ItemId(int number) const;

  void OnCreate() override;
  void OnSceneStart() override;
};

}  // namespace game

#include "game/combat/WeaponSelectorTPS.h"

#include "game/combat/EquipWeapon.h"

namespace game {

WeaponSelectorTPS::WeaponSelectorTPS() { ExposeMethod("EquipCurrent", [this] { EquipCurrent(); }); }

void WeaponSelectorTPS::OnSceneStart() { NextWeapon(); }

void WeaponSelectorTPS::NextWeapon() { Step(1); }

void WeaponSelectorTPS::PreviousWeapon() { Step(-1); }

void WeaponSelectorTPS::ChangeGunImage(int /*index*/) {}

// Both ways wrap round the list's own length, so every entry is reached and none past the end.
void WeaponSelectorTPS::Step(int by) {
  if (weaponID.empty()) return;
  const int count = static_cast<int>(weaponID.size());
  currentWeapon = ((currentWeapon + by) % count + count) % count;
  if (EquipWeapon* e = equipWeapon.Get()) e->UnEquipWeapon();
  Invoke("EquipCurrent", kEquipSeconds);
}

void WeaponSelectorTPS::EquipCurrent() {
  EquipWeapon* e = equipWeapon.Get();
  if (e == nullptr || currentWeapon < 0 || currentWeapon >= static_cast<int>(weaponID.size())) return;
  e->Equip(weaponID[static_cast<std::size_t>(currentWeapon)]);
}

}  // namespace game

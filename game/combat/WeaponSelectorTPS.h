#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class EquipWeapon;

// Steps through the shooter's hand-held weapons with the weapon buttons: the one in the hands
// is put away at once and the next (or the previous) taken up half a second later, round the
// list in both directions.
class WeaponSelectorTPS : public engine::Component {
 public:
  std::vector<int> weaponID;  ///< the kit's item numbers, in the order the buttons go through
  engine::Handle<EquipWeapon> equipWeapon;
  std::vector<engine::Handle<engine::Image>> gunImage;  ///< not used
  int currentWeapon = -1;

  static constexpr double kEquipSeconds = 0.5;

  WeaponSelectorTPS();

  void NextWeapon();
  void PreviousWeapon();
  void ChangeGunImage(int index);  ///< does nothing

  void OnSceneStart() override;

 private:
  void Step(int by);
  void EquipCurrent();
};

}  // namespace game

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/third_person/ItemManager.h"

namespace game {

// The robot's gun slot: the item manager the guns are equipped through.
class EquipWeapon : public engine::Component {
 public:
  engine::Handle<kits::ItemManager> itemManager;
};

}  // namespace game

#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/damage/HUDDisplayedDamageable.h"
#include "game/vehicle_combat/damage/Health.h"
#include "game/vehicle_combat/radar/Trackable.h"

namespace game {

// The HUD's diagram of a mech's parts: each display item shows the part of the targeted
// vehicle with the same ID.
class HUDMechDamage : public engine::Component {
 public:
  engine::Handle<tarsk::kestrel::Health> startingTargetHealth;
  engine::Handle<tarsk::kestrel::Health> targetHealth;
  bool defineDisplayableTypes = false;
  std::vector<const tarsk::kestrel::radar::TrackableType*> displayableTypes;
  engine::Handle<engine::SceneObject> visualElementsParent;
  std::vector<engine::Handle<HUDDisplayedDamageable>> damageableDisplayItems;

  /// Targets the health on the trackable's object; a type not displayable is ignored.
  void SetTarget(tarsk::kestrel::radar::Trackable* trackable);
  void SetTarget(tarsk::kestrel::Health* health);

  void OnSceneStart() override;
};

}  // namespace game

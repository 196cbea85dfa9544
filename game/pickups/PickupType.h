#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/pickups/PickupCategory.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// A pickup spot: its trigger volume (tagged "Pickup") offers the vehicle of its category,
// which is put at `spawnPoint` once the video is watched. The spot's TriggerEnabler switches
// its trigger back on after an offer that came to nothing.
class PickupType : public engine::Component {
 public:
  PickupCategory _pickupCategory = PickupCategory::Boat_Vehicle;
  std::string description;  ///< the offer text
  engine::Handle<engine::SceneObject> spawnPoint;  ///< its transform places the vehicle
};

}  // namespace game

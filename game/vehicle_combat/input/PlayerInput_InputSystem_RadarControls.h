#pragma once
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/input/GeneralInputAsset.h"
#include "game/vehicle_combat/input/VehicleInput.h"

namespace tarsk::kestrel::radar {
class TargetSelector;
}

namespace tarsk::kestrel {

/// The targeting keys: next, previous, nearest and front target on the vehicle's weapons
/// target selector.
class PlayerInput_InputSystem_RadarControls : public VehicleInput {
 public:
  PlayerInput_InputSystem_RadarControls();

  GeneralInputAsset input;
  engine::Handle<radar::TargetSelector> targetSelector;

  bool Initialize(Vehicle* vehicle) override;
  using VehicleInput::Initialize;

 private:
  template <typename Fn>
  void OnTargeting(kits::InputAction* action, Fn fn);
};

}  // namespace tarsk::kestrel

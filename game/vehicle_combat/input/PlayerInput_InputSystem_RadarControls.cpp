/*
 * Maps four targeting actions to calls on the target selector of the bound vehicle's weapons. The
 * constructor registers the callbacks once through OnTargeting, and Initialize later supplies the
 * selector they act on, so changing vehicle needs no new registration.
 */
#include "game/vehicle_combat/input/PlayerInput_InputSystem_RadarControls.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/radar/TargetSelector.h"
#include "game/vehicle_combat/weapons/Weapons.h"

namespace tarsk::kestrel {

template <typename Fn>
void PlayerInput_InputSystem_RadarControls::OnTargeting(kits::InputAction* action, Fn fn) {
  // fn is copied into the stored callback because the callback outlives this call. There is no
  // InputUpdate here to gate the actions, so each press checks the binding and the enabled state
  // itself.
  action->OnPerformed([this, fn](kits::InputAction&) {
    if (!initialized || !InputEnabled()) return;
    if (radar::TargetSelector* selector = targetSelector.Get()) fn(*selector);
  });
}

PlayerInput_InputSystem_RadarControls::PlayerInput_InputSystem_RadarControls() {
  UseAsset(input);
  OnTargeting(input.TargetingControls.TargetNext, [](radar::TargetSelector& s) { s.Cycle(true); });
  OnTargeting(input.TargetingControls.TargetPrevious, [](radar::TargetSelector& s) { s.Cycle(false); });
  OnTargeting(input.TargetingControls.TargetNearest, [](radar::TargetSelector& s) { s.SelectNearest(); });
  OnTargeting(input.TargetingControls.TargetFront, [](radar::TargetSelector& s) { s.SelectFront(); });
}

bool PlayerInput_InputSystem_RadarControls::Initialize(Vehicle* vehicle) {
  if (!VehicleInput::Initialize(vehicle)) return false;
  Weapons* weapons = vehicle->Owner().GetComponentInChildren<Weapons>();
  // The selector is reached through Weapons, so a vehicle without weapons and one whose weapons
  // have no selector both end in the failure below.
  targetSelector = weapons != nullptr ? weapons->weaponsTargetSelector.Get() : nullptr;
  if (!targetSelector) {
    if (debugInitialization) {
      engine::Log::Warning(InputTypeName() + " failed to initialize. Failed to find a weapons target selector on the vehicle.");
    }
    return false;
  }
  return Report(true, "TargetSelector");
}

}  // namespace tarsk::kestrel

/*
 * Polls three fire buttons on each update and passes their state to the vehicle's
 * TriggerablesManager by trigger index. Initialize finds that manager and fails without it, while
 * the camera shake is optional and is not looked up here.
 */
#include "game/vehicle_combat/input/PlayerInput_InputSystem_TriggerablesControls.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/camera/MyCameraShake.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/weapons/TriggerablesManager.h"
#include "kits/touch_controls/TouchControls.h"

namespace tarsk::kestrel {

PlayerInput_InputSystem_TriggerablesControls::PlayerInput_InputSystem_TriggerablesControls() { UseAsset(input); }

bool PlayerInput_InputSystem_TriggerablesControls::Initialize(Vehicle* vehicle) {
  if (!VehicleInput::Initialize(vehicle)) return false;
  triggerablesManager = vehicle->Owner().GetComponentInChildren<TriggerablesManager>();
  if (!triggerablesManager) {
    if (debugInitialization) {
      engine::Log::Warning(InputTypeName() +
                           " component failed to initialize, TriggerablesManager component not found on vehicle.");
    }
    return false;
  }
  if (debugInitialization) engine::Log::Info(InputTypeName() + " component successfully initialized.");
  return true;
}

void PlayerInput_InputSystem_TriggerablesControls::InputUpdate() {
  TriggerablesManager* manager = triggerablesManager.Get();
  if (manager == nullptr) return;
  // This order, so a held "Fire" shakes first, as players have always felt it.
  const std::pair<const char*, int> buttons[] = {{"Fire", 0}, {"Fire3", 2}, {"Fire2", 1}};
  // The pairs tie a name to its index, so the order of the list can change without changing what a
  // button fires: "Fire3" comes second but still drives index 2.
  for (const auto& [name, index] : buttons) {
    if (kits::TouchControls::GetButton(name)) {
      manager->StartTriggeringAtIndex(index);
      // Runs for each held button on each update, so holding two buttons asks for two shakes per
      // update.
      if (game::MyCameraShake* shake = myCameraShake.Get()) shake->ShakeCamera();
    } else {
      // Sent on every update while the button is up, not just on the release.
      manager->StopTriggeringAtIndex(index);
    }
  }
}

}  // namespace tarsk::kestrel

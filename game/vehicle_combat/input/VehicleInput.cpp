/*
 * Binds inputs to vehicles and records the outcome in initialized. BindAll goes through an agent's
 * inputs and calls SetVehicle on each, which runs the virtual Initialize; overrides call the base
 * version first for the class check, then look for the parts they need and can pass the result
 * through Report.
 */
#include "game/vehicle_combat/input/VehicleInput.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"

namespace tarsk::kestrel {

void VehicleInput::OnSceneStart() {
  if (!activateInputAtStart) return;
  if (startingVehicle) {
    SetVehicle(startingVehicle.Get());
  } else {
    // Without a starting vehicle this returns the present value of initialized, so a binding
    // already made by the agent survives the scene start.
    initialized = Initialize();
  }
}

void VehicleInput::SetVehicle(Vehicle* vehicle) {
  // Cleared first, so a null vehicle leaves the input unbound and it does not count as bound while
  // Initialize runs.
  initialized = false;
  if (vehicle != nullptr) initialized = Initialize(vehicle);
}

bool VehicleInput::Initialize(Vehicle* vehicle) {
  if (vehicle == nullptr) return false;
  if (compatibleVehicleClasses.empty() ||
      std::find(compatibleVehicleClasses.begin(), compatibleVehicleClasses.end(), vehicle->vehicleClass) !=
          compatibleVehicleClasses.end()) {
    return true;
  }
  if (debugInitialization) {
    engine::Log::Warning(InputTypeName() + " failed to initialize. Vehicle is not a compatible vehicle class.");
  }
  return false;
}

bool VehicleInput::Report(bool found, const char* requiredType) {
  if (debugInitialization) {
    if (found) {
      engine::Log::Info(InputTypeName() + " successfully initialized.");
    } else {
      engine::Log::Warning(InputTypeName() + " failed to initialize - the required " + requiredType +
                           " component was not found on the vehicle.");
    }
  }
  // Handed back unchanged, so an override can end with this call whether or not logging is on.
  return found;
}

int VehicleInput::BindAll(GameAgent& agent, Vehicle* vehicle) {
  int bound = 0;
  for (VehicleInput* input : agent.Owner().GetComponentsInChildren<VehicleInput>(true)) {
    input->SetVehicle(vehicle);
    if (input->initialized) ++bound;
  }
  // A null vehicle is a deliberate unbind, where a count of zero is expected and needs no warning.
  if (vehicle != nullptr && bound == 0) {
    engine::Log::Warning("No compatible input scripts found for the " + vehicle->Name() + " vehicle in the " +
                         agent.Name() +
                         " Game Agent's hierarchy. Please add one or more to control vehicle functionality.");
  }
  return bound;
}

}  // namespace tarsk::kestrel

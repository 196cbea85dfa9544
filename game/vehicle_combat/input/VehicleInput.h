#pragma once
#include <string>
#include <vector>

#include "engine/scene/Handle.h"
#include "game/vehicle_combat/input/GeneralInput.h"

namespace tarsk::kestrel {

class GameAgent;
class Vehicle;

/// An input that drives one part of the vehicle its agent is in. SetVehicle() binds it (none
/// unbinds); it keeps working only when the vehicle has what it needs.
class VehicleInput : public GeneralInput {
 public:
  engine::Handle<Vehicle> startingVehicle;
  /// The vehicle classes (Vehicle::vehicleClass) this input drives; empty: all.
  std::vector<std::string> compatibleVehicleClasses;

  void SetVehicle(Vehicle* vehicle);
  /// The base check: the vehicle's class is compatible.
  virtual bool Initialize(Vehicle* vehicle);
  /// Without a vehicle there is nothing to drive: keeps whatever binding its agent made
  /// (agents may start before their inputs), so an input never counts as bound on its own.
  bool Initialize() override { return initialized; }

  /// Binds every vehicle input in the agent's hierarchy to the vehicle (none unbinds) and
  /// returns how many ended up initialised; with a vehicle and none, warns that nothing can
  /// drive it.
  static int BindAll(GameAgent& agent, Vehicle* vehicle);

  void OnSceneStart() override;

 protected:
  /// The A5 report of a missing part (with debugInitialization).
  bool Report(bool found, const char* requiredType);
};

}  // namespace tarsk::kestrel

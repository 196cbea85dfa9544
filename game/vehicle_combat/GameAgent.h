#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/Vehicle.h"

namespace tarsk::kestrel {

// A pilot, the player or a computer, in one vehicle at a time: destroying the vehicle kills
// it. A player's death shows the death camera for a moment before the death is reported.
class GameAgent : public engine::Component {
 public:
  GameAgent();

  bool isPlayer = true;
  engine::Handle<Vehicle> vehicle;
  engine::Handle<Vehicle> startingVehicle;
  bool isDead = false;
  bool IsFriendly = false;  ///< a computer pilot on the player's side
  /// The vehicle death camera, switched on while a player's death plays out.
  engine::Handle<engine::Component> DeathCam;
  Event<> onDied;
  Event<> onRevived;
  Event<Vehicle*> onVehicleChanged;  ///< the vehicle entered, or none

  Vehicle* GetVehicle() const { return vehicle.Get(); }
  /// Leaves the current vehicle and listens to the new one's destruction (none: on foot).
  void EnterVehicle(Vehicle* v);
  void Kill();
  /// Destroys the current vehicle, leaves it and comes back to life.
  void Revive();
  void ReviveForMainPlayer();
  /// The end of a player's death, 2 s after the kill.
  void Test();

  void OnSceneStart() override;

 private:
  Event<>::Token destroyedToken_ = 0;
};

}  // namespace tarsk::kestrel

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"

namespace tarsk::kestrel {

// A spawn point for a pilot in a vehicle: puts them there, and again `respawnTime` after the
// vehicle is destroyed. Copies are made on the first spawn and reused (or taken from the scene's
// pools), so a respawn restores the same vehicle instead of making another.
class PilotedVehicleSpawn : public engine::Component {
 public:
  bool spawnOnStart = true;
  engine::Handle<engine::SceneObject> spawnTransform;  ///< none: its own object
  bool respawnAfterTime = true;
  float respawnTime = 3.0f;
  double respawnStartTime = 0.0;
  bool usePool = false;
  bool created = false;
  /// The pilot: a scene agent used as it is, or (instantiatePilot) the template of one.
  engine::Handle<GameAgent> pilotReference;
  engine::TemplateRef pilotTemplate;
  bool instantiatePilot = true;
  bool parentPilotToSpawnTransform = true;
  engine::Handle<GameAgent> spawnedPilot;
  /// The vehicle, the same way.
  engine::Handle<Vehicle> vehicleReference;
  engine::TemplateRef vehicleTemplate;
  bool instantiateVehicle = true;
  bool parentVehicleToSpawnTransform = true;
  engine::Handle<Vehicle> spawnedVehicle;
  bool spawned = false;
  bool destroyed = false;
  Event<> onSpawned;
  Event<> onDestroyed;

  engine::Transform& SpawnTransform() const;
  GameAgent* Pilot() const { return spawnedPilot.Get(); }
  Vehicle* GetVehicle() const { return spawnedVehicle.Get(); }
  bool Spawned() const { return spawned; }
  bool Destroyed() const { return destroyed; }

  virtual void Spawn();
  virtual void OnVehicleDestroyed();

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  GameAgent* TakePilot();
  Vehicle* TakeVehicle();
  engine::Handle<Vehicle> listenedVehicle_;
};

}  // namespace tarsk::kestrel

#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "game/loadout/PilotedVehicleSpawn.h"
#include "game/vehicle_combat/Event.h"

namespace engine {
class Camera;
}  // namespace engine

namespace tarsk::kestrel {

// One wave of piloted vehicles: when started, its group of spawn points is set down in front of
// the camera and the members spawn one at a time, a random pause apart; once every member is
// destroyed the wave reports it (members respawn on their own when their spawn point says so).
class WaveController : public engine::Component {
 public:
  std::vector<engine::Handle<PilotedVehicleSpawn>> spawners;  ///< spawned in list order
  engine::Handle<engine::SceneObject> spawnsParent;            ///< none: its own object
  bool spawnOnEnable = false;
  bool spawningWave = false;
  float minSpawnInterval = 0.25f;
  float maxSpawnInterval = 0.5f;
  int nextSpawnIndex = 0;
  double delayStartTime = 0.0;
  float nextSpawnInterval = 0.0f;
  bool spawnInCameraView = true;
  engine::Handle<engine::Camera> viewCamera;  ///< none: the main camera at creation
  float spawnDistanceFromCamera = 250.0f;
  bool destroyed = false;
  Event<> onWaveDestroyed;

  const std::vector<engine::Handle<PilotedVehicleSpawn>>& Spawners() const { return spawners; }
  bool Destroyed() const { return destroyed; }

  virtual void PositionSpawnsInCameraView();
  /// Starts the wave: the first member comes one pause later.
  virtual void Spawn();
  virtual void GetSpawnInterval();
  virtual void Spawn(int listIndex);
  void OnWaveMemberDestroyed();
  void ResetWave() { destroyed = false; }

  void OnCreate() override;
  void OnActivate() override;
  void OnFrame() override;

 private:
  engine::Transform& SpawnsParent() const;
};

}  // namespace tarsk::kestrel

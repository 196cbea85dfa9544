#pragma once
#include <optional>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"
#include "game/loadout/LoadoutData.h"
#include "game/vehicle_combat/Event.h"

namespace tarsk::kestrel {
class GameAgent;
class LoadoutDataManager;
class LoadoutItems;
class Vehicle;
}  // namespace tarsk::kestrel

namespace game {

// Puts the player into the vehicle of the saved loadout when the mission starts: reads the
// loadout, mends it against the mission's catalogue, counts down spawnWaitTime (the slot can
// still be changed meanwhile), then spawns the chosen vehicle with its modules here and seats
// the player in it. Without a usable loadout the backup vehicle is spawned, if there is one.
class LoadoutVehicleSpawner : public engine::Component {
 public:
  engine::Handle<tarsk::kestrel::LoadoutDataManager> loadoutDataManager;
  engine::Handle<tarsk::kestrel::LoadoutItems> loadoutItems;
  engine::Handle<tarsk::kestrel::GameAgent> player;
  engine::TemplateRef backupVehicleTemplate;
  std::optional<tarsk::kestrel::LoadoutData> data;
  bool loadSelectedSlot = true;
  bool spawnOnStart = true;
  float spawnWaitTime = 5.0f;
  double spawnWaitStartTime = 0.0;
  bool spawning = false;
  tarsk::Event<> onDataLoaded, onSpawnStarted, onSpawned;

  std::optional<tarsk::kestrel::LoadoutData>& Data() { return data; }
  tarsk::kestrel::LoadoutItems* LoadoutItems() const { return loadoutItems.Get(); }
  float SpawnWaitTime() const { return spawnWaitTime; }
  double SpawnWaitStartTime() const { return spawnWaitStartTime; }
  bool Spawning() const { return spawning; }
  /// The vehicle spawned for the player, or none.
  tarsk::kestrel::Vehicle* SpawnedVehicle() const { return spawned_.Get(); }

  /// Loads the data when not yet loaded and starts the spawn (at once when there is no wait).
  virtual void Spawn();
  virtual void LoadData();
  /// Fits the data to the catalogue: indices that name nothing become -1, each vehicle's module
  /// list matches its mounts, and the chosen slot is a real one.
  virtual void VerifyLoadoutData();

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  void FinishSpawn();
  tarsk::kestrel::Vehicle* SpawnFromData();
  engine::Handle<tarsk::kestrel::Vehicle> spawned_;
};

}  // namespace game

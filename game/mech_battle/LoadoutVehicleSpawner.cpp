/*
 * Takes a saved loadout through loading, fitting and an optional wait to a vehicle with the player
 * seated in it. Spawn loads data only if there is none, then either finishes at once or sets
 * spawning, after which OnFrame watches the clock. Both ways end in FinishSpawn, which builds from
 * data or falls back on the backup template.
 */
#include "game/mech_battle/LoadoutVehicleSpawner.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/loadout/LoadoutDataManager.h"
#include "game/loadout/LoadoutItems.h"
#include "game/loadout/LoadoutRepair.h"
#include "game/loadout/Module.h"
#include "game/loadout/ModuleMount.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/weapons/Triggerable.h"
#include "game/vehicle_combat/weapons/TriggerablesManager.h"

namespace game {

namespace k = tarsk::kestrel;

void LoadoutVehicleSpawner::OnSceneStart() {
  if (spawnOnStart) Spawn();
}

void LoadoutVehicleSpawner::LoadData() {
  k::LoadoutDataManager* store = loadoutDataManager.Get();
  // Without a store, data stays empty, onDataLoaded still fires, and the next Spawn tries to load
  // again.
  data = store != nullptr ? store->LoadData() : std::nullopt;
  VerifyLoadoutData();
  onDataLoaded.Invoke();
}

void LoadoutVehicleSpawner::VerifyLoadoutData() {
  if (!data || data->Slots.empty()) return;
  k::LoadoutItems* items = loadoutItems.Get();
  k::LoadoutRepair repair;
  repair.vehicleCount = items != nullptr ? items->VehicleCount() : 0;
  repair.moduleCount = items != nullptr ? items->ModuleCount() : 0;
  repair.mountCount = [items](std::int32_t vehicle) { return items != nullptr ? items->MountCount(vehicle) : 0; };
  repair.loadSelectedSlot = loadSelectedSlot;
  if (repair.Apply(*data)) engine::Log::Info("LoadoutVehicleSpawner: the saved loadout was fitted to the catalogue");
}

void LoadoutVehicleSpawner::Spawn() {
  if (!data) LoadData();
  onSpawnStarted.Invoke();
  // A zero wait, give or take rounding, skips the timer and spawns within this call.
  if (std::fabs(spawnWaitTime) > 1e-6f) {
    spawnWaitStartTime = engine::Time::SinceStart();
    spawning = true;
    return;  // OnFrame finishes the spawn when the wait is over
  }
  FinishSpawn();
}

void LoadoutVehicleSpawner::OnFrame() {
  // With a start at 12 s and a wait of 5 s, the first frame at or after 17 s finishes the spawn.
  if (spawning && engine::Time::SinceStart() - spawnWaitStartTime >= spawnWaitTime) FinishSpawn();
}

k::Vehicle* LoadoutVehicleSpawner::SpawnFromData() {
  k::LoadoutItems* items = loadoutItems.Get();
  // Read only now, not when the wait began, which is what lets a slot changed during the wait
  // count.
  const k::LoadoutSlot* slot = data ? data->SelectedSlot() : nullptr;
  if (items == nullptr || slot == nullptr) return nullptr;
  const k::LoadoutVehicleItem* item = items->VehicleItem(slot->selectedVehicleIndex);
  if (item == nullptr || !item->vehicleTemplate.IsSet()) return nullptr;
  const engine::Transform& here = GetTransform();
  engine::SceneObject& vehicleObject = engine::Spawn(item->vehicleTemplate, here.Position(), here.Rotation());
  std::vector<k::ModuleMount*> mounts = vehicleObject.GetComponentsInChildren<k::ModuleMount>(true);
  // The slot decides what the mounts carry, so their own defaults are switched off before anything
  // is added.
  for (k::ModuleMount* mount : mounts) mount->createDefaultModulesAtStart = false;
  k::TriggerablesManager* triggers = vehicleObject.GetComponent<k::TriggerablesManager>();
  // Entry i goes to the i-th mount in the order the search returned them; with three entries and
  // two mounts the third is ignored. An entry without an item or template leaves its mount as it
  // is.
  for (std::size_t i = 0; i < slot->selectedModules.size() && i < mounts.size(); ++i) {
    const k::LoadoutModuleItem* moduleItem = items->ModuleItem(slot->selectedModules[i]);
    if (moduleItem == nullptr || !moduleItem->moduleTemplate.IsSet()) continue;
    engine::SceneObject& moduleObject = engine::Spawn(moduleItem->moduleTemplate, here.Position(), here.Rotation());
    k::Module* module = moduleObject.GetComponentInChildren<k::Module>(true);
    if (module == nullptr) continue;
    mounts[i]->AddModule(*module, true);
    // A module's weapon answers the vehicle's triggers like the vehicle's own guns.
    if (triggers != nullptr) {
      for (k::Triggerable* t : moduleObject.GetComponentsInChildren<k::Triggerable>(true))
        triggers->MountTriggerable(*t);
    }
  }
  return vehicleObject.GetComponent<k::Vehicle>();
}

void LoadoutVehicleSpawner::FinishSpawn() {
  // Cleared first, or OnFrame would call this again on the next frame and spawn another vehicle.
  spawning = false;
  k::Vehicle* vehicle = SpawnFromData();
  if (vehicle == nullptr && backupVehicleTemplate.IsSet()) {
    const engine::Transform& here = GetTransform();
    vehicle = engine::Spawn(backupVehicleTemplate, here.Position(), here.Rotation()).GetComponent<k::Vehicle>();
  }
  spawned_ = vehicle;
  if (vehicle != nullptr) {
    if (k::GameAgent* agent = player.Get()) agent->EnterVehicle(vehicle);
  } else {
    engine::Log::Warning("LoadoutVehicleSpawner: no vehicle in the loadout and no backup; the player stays on foot");
  }
  // Raised even when nothing was spawned, so a listener must be ready for SpawnedVehicle to return
  // null.
  onSpawned.Invoke();
}

}  // namespace game

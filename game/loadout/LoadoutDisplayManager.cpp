/*
 * Keeps one display copy of each catalogue vehicle and shows the one chosen in the working slot,
 * fitted with its chosen modules. Loaded data rebuilds all copies, hidden; each loadout change
 * then hides them again, activates the selected one and refits its mounts. Entry i of
 * displayVehicles belongs to catalogue vehicle i, and other code indexes the list that way, so a
 * vehicle that cannot be built still takes up an empty entry.
 */
#include "game/loadout/LoadoutDisplayManager.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/loadout/LoadoutItems.h"
#include "game/loadout/LoadoutManager.h"
#include "game/loadout/Module.h"
#include "game/loadout/ModuleMount.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/engines/Engines.h"

namespace tarsk::kestrel {

void LoadoutDisplayManager::OnCreate() {
  if (LoadoutManager* m = loadoutManager.Get()) {
    // The copies have to exist before a loadout change can show one; until then ShowVehicle finds
    // an empty list and returns.
    m->onDataLoad.Subscribe([this] { AddDisplayVehicles(); }, this);
    m->onLoadoutChanged.Subscribe([this] { ShowVehicle(); }, this);
  }
}

engine::SceneObject& LoadoutDisplayManager::Holder() {
  engine::SceneObject* holder = vehicleHolder.Get();
  return holder != nullptr ? *holder : Owner();
}

void LoadoutDisplayManager::AddDisplayVehicles() {
  // Loading again starts from an empty list; otherwise new copies would be appended behind the old
  // ones and the indexes would no longer match.
  RemoveDisplayVehicles();
  LoadoutManager* m = loadoutManager.Get();
  LoadoutItems* items = m != nullptr ? m->Items() : nullptr;
  if (items == nullptr) return;
  for (const LoadoutVehicleItem& item : items->vehicles) {
    // On success this call has already appended the vehicle to displayVehicles, so only the
    // failure branch adds an entry here.
    Vehicle* v = GetDisplayVehicle(item.vehicleTemplate);
    if (v == nullptr) {
      displayVehicles.emplace_back(nullptr);  // keeps entry i on catalogue vehicle i
      continue;
    }
    v->Owner().SetActive(false);
  }
}

Vehicle* LoadoutDisplayManager::GetDisplayVehicle(const engine::TemplateRef& vehicleTemplate) {
  if (!vehicleTemplate.IsSet() || !engine::Runtime::Current().Templates().Has(vehicleTemplate.name)) return nullptr;
  engine::ObjectTemplates::SpawnOptions options;
  options.parent = &Holder().GetTransform();
  engine::SceneObject& copy = engine::Spawn(vehicleTemplate.name, options);
  Vehicle* vehicle = copy.GetComponent<Vehicle>();
  if (vehicle == nullptr) vehicle = &copy.AddComponent<Vehicle>();
  // Kinematic, so gravity and contacts do not move the display copy.
  if (auto* body = copy.GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  for (Engines* e : copy.GetComponentsInChildren<Engines>(true)) {
    e->SetActivateEnginesAtStart(false);
    e->SetEngineActivation(false);
  }
  // The mounts are filled by ShowVehicle from the working slot; default modules would get in among
  // the chosen ones.
  for (ModuleMount* mount : copy.GetComponentsInChildren<ModuleMount>(true)) mount->createDefaultModulesAtStart = false;
  displayVehicles.emplace_back(vehicle);
  return vehicle;
}

Module* LoadoutDisplayManager::GetModule(const engine::TemplateRef& moduleTemplate) {
  // An unset or unregistered template gives nullptr, and ShowVehicle then adds nothing to that
  // mount.
  if (!moduleTemplate.IsSet() || !engine::Runtime::Current().Templates().Has(moduleTemplate.name)) return nullptr;
  engine::ObjectTemplates::SpawnOptions options;
  options.parent = &Holder().GetTransform();
  return engine::Spawn(moduleTemplate.name, options).GetComponent<Module>();
}

void LoadoutDisplayManager::RemoveModules(Vehicle& vehicle) {
  for (ModuleMount* mount : vehicle.Owner().GetComponentsInChildren<ModuleMount>(true)) {
    // Copies the handles first, because emptying the mount would take away the only list of the
    // objects still to be destroyed.
    const std::vector<engine::Handle<Module>> modules = mount->Modules();
    mount->RemoveAllModules();
    for (const auto& h : modules) {
      if (Module* module = h.Get()) engine::Destroy(&module->Owner());
    }
  }
}

void LoadoutDisplayManager::RemoveDisplayVehicles() {
  // Walks a copy, so the loop does not depend on displayVehicles staying unchanged while objects
  // are destroyed.
  for (const auto& h : std::vector<engine::Handle<Vehicle>>(displayVehicles)) {
    if (Vehicle* v = h.Get()) {
      RemoveModules(*v);
      engine::Destroy(&v->Owner());
    }
  }
  displayVehicles.clear();
}

void LoadoutDisplayManager::ShowVehicle() {
  // Hiding comes before every early return, so an invalid or missing selection shows no vehicle
  // instead of the previous one.
  for (const auto& h : displayVehicles) {
    if (Vehicle* v = h.Get()) v->Owner().SetActive(false);
  }
  LoadoutManager* m = loadoutManager.Get();
  LoadoutItems* items = m != nullptr ? m->Items() : nullptr;
  if (items == nullptr) return;
  const LoadoutSlot& working = m->WorkingSlot();
  const std::int32_t v = working.selectedVehicleIndex;
  // The index must fit both the catalogue and the list of copies, which may still be empty.
  if (v < 0 || v >= items->VehicleCount() || v >= static_cast<std::int32_t>(displayVehicles.size())) return;
  Vehicle* vehicle = displayVehicles[static_cast<std::size_t>(v)].Get();
  if (vehicle == nullptr) return;
  vehicle->Owner().SetActive(true);
  // The modules are built anew on every change, so nothing from the previous selection stays on
  // the mounts.
  RemoveModules(*vehicle);
  const std::vector<ModuleMount*> mounts = vehicle->Owner().GetComponentsInChildren<ModuleMount>(true);
  // Mounts and selections are paired by position and the shorter list decides: with three mounts
  // and two selections, the third mount stays empty.
  for (std::size_t k = 0; k < mounts.size() && k < working.selectedModules.size(); ++k) {
    const LoadoutModuleItem* item = items->ModuleItem(working.selectedModules[k]);
    if (item == nullptr) {
      mounts[k]->UnmountAllModules();
      continue;
    }
    if (Module* module = GetModule(item->moduleTemplate)) mounts[k]->AddModule(*module, true);
  }
}

}  // namespace tarsk::kestrel

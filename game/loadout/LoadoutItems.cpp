/*
 * Looks up catalogue entries by index and answers questions about a template by reading a built
 * copy of it. Whatever needs a template's contents goes through Inspect, which finds an earlier
 * copy by template name, so entries that share a template share the copy. An index outside its
 * list gives null, an empty list or an empty string.
 */
#include "game/loadout/LoadoutItems.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/loadout/Module.h"
#include "game/loadout/ModuleMount.h"

namespace tarsk::kestrel {

// The pointer leads into the vector, so it holds only until vehicles is next changed in size.
const LoadoutVehicleItem* LoadoutItems::VehicleItem(std::int32_t index) const {
  if (index < 0 || index >= VehicleCount()) return nullptr;
  return &vehicles[static_cast<std::size_t>(index)];
}

const LoadoutModuleItem* LoadoutItems::ModuleItem(std::int32_t index) const {
  if (index < 0 || index >= ModuleCount()) return nullptr;
  return &modules[static_cast<std::size_t>(index)];
}

engine::SceneObject* LoadoutItems::Inspect(const engine::TemplateRef& objectTemplate) {
  if (!objectTemplate.IsSet() || !engine::Runtime::Current().Templates().Has(objectTemplate.name)) return nullptr;
  if (auto it = copies_.find(objectTemplate.name); it != copies_.end()) {
    // When the copy has gone and its handle is empty, the code goes on to build a fresh one, which
    // takes over the same entry.
    if (engine::SceneObject* copy = it->second.Get()) return copy;
  }
  if (!library_) {
    engine::SceneObject& library = engine::CreateObject("Loadout catalogue templates", &GetTransform());
    library.SetActive(false);  // its copies never run: they are only read
    library_ = &library;
  }
  engine::ObjectTemplates::SpawnOptions options;
  options.parent = &library_->GetTransform();
  options.inactive = true;
  engine::SceneObject& copy = engine::Spawn(objectTemplate.name, options);
  copies_[objectTemplate.name] = &copy;
  return &copy;
}

std::vector<ModuleMount*> LoadoutItems::VehicleMounts(std::int32_t vehicleIndex) {
  const LoadoutVehicleItem* item = VehicleItem(vehicleIndex);
  engine::SceneObject* copy = item != nullptr ? Inspect(item->vehicleTemplate) : nullptr;
  if (copy == nullptr) return {};
  // The copy is switched off, so the search has to take in inactive objects.
  return copy->GetComponentsInChildren<ModuleMount>(true);
}

Module* LoadoutItems::ModuleOf(std::int32_t moduleIndex) {
  const LoadoutModuleItem* item = ModuleItem(moduleIndex);
  engine::SceneObject* copy = item != nullptr ? Inspect(item->moduleTemplate) : nullptr;
  return copy != nullptr ? copy->GetComponentInChildren<Module>(true) : nullptr;
}

std::string LoadoutItems::VehicleLabel(std::int32_t vehicleIndex) {
  const LoadoutVehicleItem* item = VehicleItem(vehicleIndex);
  if (item == nullptr) return {};
  return item->overrideVehicleLabel ? item->overrideLabel : item->vehicleTemplate.name;
}

std::string LoadoutItems::ModuleLabel(std::int32_t moduleIndex) {
  const LoadoutModuleItem* item = ModuleItem(moduleIndex);
  if (item == nullptr) return {};
  // The flag decides, not the text: an override with an empty label gives an empty label.
  if (item->overrideModuleLabel) return item->overrideLabel;
  const Module* module = ModuleOf(moduleIndex);
  return module != nullptr ? module->label : std::string();
}

}  // namespace tarsk::kestrel

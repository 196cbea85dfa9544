#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/loadout/LoadoutModuleItem.h"
#include "game/loadout/LoadoutVehicleItem.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

class Module;
class ModuleMount;

// The catalogue of the loadout menu: the vehicles and modules on offer. Loadout data stores
// indices into these two lists. What a template holds (a vehicle's mounts, a module's label and
// type) is read from one switched-off copy per template, kept below this object.
class LoadoutItems : public engine::Component {
 public:
  std::vector<LoadoutVehicleItem> vehicles;
  std::vector<LoadoutModuleItem> modules;

  std::int32_t VehicleCount() const { return static_cast<std::int32_t>(vehicles.size()); }
  std::int32_t ModuleCount() const { return static_cast<std::int32_t>(modules.size()); }
  const LoadoutVehicleItem* VehicleItem(std::int32_t index) const;
  const LoadoutModuleItem* ModuleItem(std::int32_t index) const;

  /// The vehicle's module mounts in hierarchy order (mount k of a slot is entry k).
  std::vector<ModuleMount*> VehicleMounts(std::int32_t vehicleIndex);
  std::int32_t MountCount(std::int32_t vehicleIndex) {
    return static_cast<std::int32_t>(VehicleMounts(vehicleIndex).size());
  }
  /// The module its template builds, or nullptr.
  Module* ModuleOf(std::int32_t moduleIndex);
  /// The override label when set, else the template's own: the vehicle template's name, the module's label.
  std::string VehicleLabel(std::int32_t vehicleIndex);
  std::string ModuleLabel(std::int32_t moduleIndex);

  /// The switched-off copy of a template, built on first use; nullptr when there is no such template.
  engine::SceneObject* Inspect(const engine::TemplateRef& objectTemplate);

 private:
  engine::Handle<engine::SceneObject> library_;
  std::unordered_map<std::string, engine::Handle<engine::SceneObject>> copies_;
};

}  // namespace tarsk::kestrel

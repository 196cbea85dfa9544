#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

class LoadoutManager;
class Module;
class Vehicle;

// Behind the loadout menu: one standing copy of every catalogue vehicle, of which only the
// working slot's is shown, fitted with the working slot's modules (unsaved choices included).
// The copies hold still: their bodies are kinematic and their engines off.
class LoadoutDisplayManager : public engine::Component {
 public:
  engine::Handle<LoadoutManager> loadoutManager;
  engine::Handle<engine::SceneObject> vehicleHolder;     ///< where display vehicles stand; this object when unset
  std::vector<engine::Handle<Vehicle>> displayVehicles;  ///< entry i shows catalogue vehicle i

  const std::vector<engine::Handle<Vehicle>>& DisplayVehicles() const { return displayVehicles; }

  void OnCreate() override;

  virtual void AddDisplayVehicles();
  virtual void RemoveModules(Vehicle& vehicle);
  virtual void RemoveDisplayVehicles();
  virtual Vehicle* GetDisplayVehicle(const engine::TemplateRef& vehicleTemplate);
  virtual Module* GetModule(const engine::TemplateRef& moduleTemplate);
  virtual void ShowVehicle();

 private:
  engine::SceneObject& Holder();
};

}  // namespace tarsk::kestrel

#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"

namespace tarsk::kestrel {

class Module;
class ModuleMount;

// Base of the vehicle components that follow the modules mounted below them (resource linker,
// health, hit flash, weapons, tracker, aim). On creation it listens to every mount below it and
// notes the modules already there; at scene start it reports those once, and later changes
// arrive through the mounts. The hooks do nothing here; a derived component that overrides
// OnCreate or OnSceneStart calls these from its own to keep that wiring.
class ModuleManager : public engine::Component {
 public:
  bool loadUnmountedModules = true;
  std::vector<engine::Handle<Module>> unmountedModules;  ///< filled on creation

  void OnCreate() override;
  void OnSceneStart() override;

  /// A mount added to the vehicle at run time: its mounted module is reported, then followed.
  virtual void OnModuleMountAdded(ModuleMount& moduleMount);
  /// A mount taken off the vehicle: its mounted module is reported gone, then no longer followed.
  virtual void OnModuleMountRemoved(ModuleMount& moduleMount);
  virtual void OnModuleMounted(Module& /*module*/) {}
  virtual void OnModuleUnmounted(Module& /*module*/) {}
  virtual void ActivateModuleManager() {}
  virtual void DeactivateModuleManager() {}

 private:
  struct Followed {
    engine::Handle<ModuleMount> mount;
    Event<Module&>::Token mounted = 0;
    Event<Module&>::Token unmounted = 0;
  };
  void Follow(ModuleMount& moduleMount);

  std::vector<Followed> followed_;
};

}  // namespace tarsk::kestrel

#pragma once
#include "engine/scene/Component.h"

namespace tarsk::kestrel {

class Module;

// Base of the vehicle components that follow the modules mounted below them (resource linker,
// health, hit flash, weapons, tracker, aim). The mounts call the two hooks; the base does
// nothing with them.
class ModuleManager : public engine::Component {
 public:
  bool loadUnmountedModules = true;

  virtual void OnModuleMounted(Module& /*module*/) {}
  virtual void OnModuleUnmounted(Module& /*module*/) {}
  virtual void ActivateModuleManager() {}
  virtual void DeactivateModuleManager() {}
};

}  // namespace tarsk::kestrel

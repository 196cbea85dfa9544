#pragma once
#include <vector>

#include "engine/scene/Handle.h"
#include "game/loadout/ModuleManager.h"
#include "game/vehicle_combat/resources/ResourceContainerBase.h"

namespace tarsk::resource_system {

// On a vehicle: connects the container stand-ins of each mounted module to the vehicle's own
// containers of the same resource type, and disconnects them when the module comes off.
class ResourceContainerLinker : public tarsk::kestrel::ModuleManager {
 public:
  std::vector<engine::Handle<ResourceContainerBase>> resourceContainers;  ///< filled on creation
  std::vector<const ResourceType*> specifiedResourceTypes;  ///< empty: every type is linked

  void OnCreate() override;
  /// With several matching containers the last one listed wins.
  void OnModuleMounted(tarsk::kestrel::Module& module) override;
  void OnModuleUnmounted(tarsk::kestrel::Module& module) override;
};

}  // namespace tarsk::resource_system

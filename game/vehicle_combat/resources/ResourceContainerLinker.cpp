#include "game/vehicle_combat/resources/ResourceContainerLinker.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "game/loadout/Module.h"
#include "game/vehicle_combat/resources/ResourceContainerInterfacer.h"

namespace tarsk::resource_system {

void ResourceContainerLinker::OnCreate() {
  resourceContainers.clear();
  for (ResourceContainerBase* c : Owner().GetComponentsInChildren<ResourceContainerBase>(true)) {
    resourceContainers.emplace_back(c);
  }
}

void ResourceContainerLinker::OnModuleMounted(tarsk::kestrel::Module& module) {
  for (ResourceContainerInterfacer* f : module.Owner().GetComponentsInChildren<ResourceContainerInterfacer>(true)) {
    for (const auto& h : resourceContainers) {
      ResourceContainerBase* c = h.Get();
      if (c == nullptr) continue;
      if (!specifiedResourceTypes.empty() &&
          std::find(specifiedResourceTypes.begin(), specifiedResourceTypes.end(), f->GetResourceType()) ==
              specifiedResourceTypes.end()) {
        continue;
      }
      // Types are compared by address: two records with equal contents do not match, while two
      // unset types do.
      if (f->GetResourceType() == c->GetResourceType()) f->SetContainer(c);
    }
  }
}

void ResourceContainerLinker::OnModuleUnmounted(tarsk::kestrel::Module& module) {
  for (ResourceContainerInterfacer* f : module.Owner().GetComponentsInChildren<ResourceContainerInterfacer>(true)) {
    for (const auto& h : resourceContainers) {
      if (ResourceContainerBase* c = h.Get(); c != nullptr && f->Container() == c) f->SetContainer(nullptr);
    }
  }
}

}  // namespace tarsk::resource_system

#include "game/vehicle_combat/resources/ResourceContainerInterfacer.h"

namespace tarsk::resource_system {

void ResourceContainerInterfacer::SetContainer(ResourceContainerBase* target) {
  if (target == nullptr) {
    container.Reset();
    return;
  }
  if (target->GetResourceType() != resourceType) return;
  container = target;
}

}  // namespace tarsk::resource_system

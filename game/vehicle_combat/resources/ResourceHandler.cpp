/*
 * Turns a number of uses into one signed change, which Ready tests against the container and
 * Implement applies.
 */
#include "game/vehicle_combat/resources/ResourceHandler.h"

#include <cmath>

#include "engine/time/Time.h"

namespace tarsk::resource_system {

float ResourceHandler::Change(int numResourceChanges) const {
  const float scale = perSecond ? engine::Time::DeltaTime() : 1.0f;
  return unitResourceChange * static_cast<float>(numResourceChanges) * scale;
}

bool ResourceHandler::Ready(int numResourceChanges) const {
  ResourceContainerBase* container = resourceContainer.Get();
  if (container == nullptr) return true;
  const float change = Change(numResourceChanges);
  // This query can alter the container. With a unit change of -1, three uses and 2 left, the
  // container is emptied first, and the check below then runs against the emptied store.
  if (setEmptyWhenInsufficient && unitResourceChange < 0.0f && !container->HasAmount(std::fabs(change))) {
    container->Empty();
  }
  return container->CanAddRemove(change);
}

void ResourceHandler::Implement(int numResourceChanges) const {
  if (ResourceContainerBase* container = resourceContainer.Get()) container->AddRemove(Change(numResourceChanges));
}

}  // namespace tarsk::resource_system

#pragma once
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/resources/ResourceContainerBase.h"

namespace tarsk::resource_system {

// What one use of a weapon or engine costs (or gives) and from which container. Weapons pass
// the number of units that fire at once; engines pass 1.
struct ResourceHandler {
  engine::Handle<ResourceContainerBase> resourceContainer;  ///< may be empty: always ready
  float unitResourceChange = 0.0f;  ///< negative consumes, positive adds
  bool perSecond = false;           ///< scaled by the frame time
  bool setEmptyWhenInsufficient = true;

  /// Whether the change fits now. Asking for more than is left empties the container (which
  /// raises its empty event and starts its emptied pause).
  bool Ready(int numResourceChanges) const;
  void Implement(int numResourceChanges) const;

 private:
  float Change(int numResourceChanges) const;
};

}  // namespace tarsk::resource_system

/*
 * Sets the flag before raising the event, so subscribers read the new state.
 */
#include "game/vehicle_combat/Vehicle.h"

namespace tarsk::kestrel {

void Vehicle::Destroy() {
  if (destroyed) return;
  destroyed = true;
  onDestroyed.Invoke();
}

void Vehicle::Restore() {
  if (!destroyed) return;
  destroyed = false;
  onRestored.Invoke();
}

}  // namespace tarsk::kestrel

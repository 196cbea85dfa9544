#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/damage/Damageable.h"

namespace tarsk::kestrel {

// A set of damageables that reports when all of them are destroyed and when none is any more
// (a vehicle whose parts must all go before it dies).
class Damageables : public engine::Component {
 public:
  std::vector<engine::Handle<Damageable>> damageables;
  Event<> onDestroyed;
  Event<> onRestored;

  const std::vector<engine::Handle<Damageable>>& DamageablesList() const { return damageables; }
  void Destroy();
  /// Restores each with a full refill.
  void Restore();

  void OnCreate() override;

 private:
  void CheckDestroyed();
  void CheckRestored();
};

}  // namespace tarsk::kestrel

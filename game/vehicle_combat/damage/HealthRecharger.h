#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/damage/Damageable.h"

namespace tarsk::kestrel {

// Regenerates a damageable's health a while after its last hit, and brings it back some time
// after it is destroyed.
class HealthRecharger : public engine::Component {
 public:
  engine::Handle<Damageable> damageable;
  float healthRechargeRate = 100.0f;  ///< health per second
  float damageRechargePause = 2.0f;   ///< seconds after the last hit before recharging
  double lastDamageTime = -1000.0;
  bool restoreAfterDestroyed = true;
  bool restoreFullHealthImmediately = false;
  float restoreDelay = 10.0f;
  double destroyedTime = 0.0;

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace tarsk::kestrel

#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/input/VehicleInput.h"

namespace tarsk::kestrel {
class GimballedVehicleController;
class GimbalController;
class RigidbodyCharacterController;
class TriggerablesManager;
class Vehicle;
}  // namespace tarsk::kestrel

namespace game {

// A computer pilot for a mech of the team battle: picks the nearest mech of a hostile team
// among the contenders, turns its torso to it, walks in to fighting range (and backs off when
// too close), and fires its gun and cannon in bursts while it has the target in its sights. It
// drives the mech through the same leg and torso inputs as the player's controls. It sits on the
// computer pilot, like the player's controls on the player, and drives whichever mech the pilot
// is in.
class MechBattleAi : public tarsk::kestrel::VehicleInput {
 public:
  /// Every mech in the battle; hostility is read from their radar teams.
  std::vector<engine::Handle<tarsk::kestrel::Vehicle>> contenders;
  float aimedWithinDegrees = 6.0f;
  float range = 110.0f;         ///< fires within this, metres
  float closeDistance = 28.0f;  ///< walks in to this
  float keepAwayDistance = 14.0f;
  float burstSeconds = 1.5f;  ///< firing, out of each cycle
  float cycleSeconds = 3.5f;
  float phase = 0.0f;  ///< offset into the cycle, so a team does not fire in step
  bool firing = false;

  /// The nearest living hostile contender, or none.
  tarsk::kestrel::Vehicle* PickTarget() const;

  using VehicleInput::Initialize;
  bool Initialize(tarsk::kestrel::Vehicle* vehicle) override;
  void InputUpdate() override;
  void OnInputUpdateFailed() override;

 private:
  void Walk(const engine::Vector3& worldDirection, float amount);
  void SetFiring(bool fire);
  engine::Handle<tarsk::kestrel::GimballedVehicleController> torso_;
  engine::Handle<tarsk::kestrel::GimbalController> gimbal_;
  engine::Handle<tarsk::kestrel::RigidbodyCharacterController> legs_;
  engine::Handle<tarsk::kestrel::TriggerablesManager> triggers_;
  engine::Handle<tarsk::kestrel::Vehicle> self_;
};

}  // namespace game

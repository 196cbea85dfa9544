/*
 * Lists the autoplay steps for a heal, a jet flight and a swim, in an order that matters: each
 * stretch begins where the one before ends.
 */
#include "app/JetSwimScript.h"

namespace app {

// PoolDeepEnd is a target twice: with the jet, to be above the water when LeaveVehicleButton is
// clicked, and again after the drop, before the way out by PoolSteps.
std::vector<AutoplayStep> JetAndSwimSteps() {
  using K = AutoplayStep::Kind;
  // The city's enemies have been at the robot all along: healed first for the long run.
  return {
      {K::Say, "health station", 0.0},
      {K::WalkTo, "HealthStation0", 30.0},
      {K::ClickIfShown, "WatchVideoForHealthYesButton", 3.0},
      {K::Wait, "", 1.0},
      {K::Say, "jet", 0.0},
      {K::WalkTo, "JetPickup", 60.0},
      {K::Click, "UsePickupButton", 5.0},
      {K::Click, "WatchVideoForPickupButton", 5.0},
      {K::WaitFor, "LeaveVehicleButton", 30.0},
      {K::Say, "flying the jet", 0.0},
      {K::WalkTo, "FlyRing1", 40.0},
      {K::WalkTo, "FlyRing2", 40.0},
      {K::Say, "to the harbour pool", 0.0},
      {K::WalkTo, "PoolDeepEnd", 60.0},
      {K::Click, "LeaveVehicleButton", 2.0},
      {K::Say, "out of the jet, into the water", 0.0},
      {K::Wait, "", 2.0},
      {K::Say, "swimming in the pool", 0.0},
      {K::WalkTo, "PoolDeepEnd", 20.0},
      {K::WalkTo, "PoolSteps", 40.0},
      {K::Say, "out of the pool", 0.0},
  };
}

}  // namespace app

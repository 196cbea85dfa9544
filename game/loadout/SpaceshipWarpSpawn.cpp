/*
 * Carries a spawned vehicle along a straight line, then releases it. Spawn places it and sets
 * Starting, OnFrame turns that into Moving, and OnPhysicsStep advances the position until
 * FinishAnimation returns to Idle; FinishSpawn takes the same exit early. previousPosition trails
 * by one physics step and supplies the release speed.
 */
#include "game/loadout/SpaceshipWarpSpawn.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/engines/Engines.h"
#include "game/vehicle_combat/input/VehicleInput.h"

namespace tarsk::kestrel {

void SpaceshipWarpSpawn::Spawn() {
  PilotedVehicleSpawn::Spawn();
  Vehicle* vehicle = GetVehicle();
  engine::SceneObject* start = warpStart.Get();
  // Without both ends the vehicle stays as the base spawn left it, its physics and controls
  // untouched.
  if (vehicle == nullptr || start == nullptr || warpEnd.Get() == nullptr) return;  // nothing to fly in
  finished = false;
  startPosition = start->GetTransform().Position();
  startRotation = start->GetTransform().Rotation();
  vehicle->GetTransform().SetPositionAndRotation(startPosition, startRotation);
  // Kinematic, so physics does not work against the positions the warp sets.
  if (auto* body = vehicle->Owner().GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  SetPilotControls(false);
  vehicle->Owner().SetActive(true);
  previousPosition = startPosition;
  elapsed_ = 0.0f;
  phase_ = Phase::Starting;  // the animation starts a frame later, once the vehicle is in place
}

void SpaceshipWarpSpawn::OnFrame() {
  PilotedVehicleSpawn::OnFrame();
  if (phase_ != Phase::Starting) return;
  Vehicle* vehicle = GetVehicle();
  if (vehicle == nullptr) {
    phase_ = Phase::Idle;
    return;
  }
  if (auto* body = vehicle->Owner().GetComponent<engine::Rigidbody>()) body->SetKinematic(true);
  onAnimationStarted.Invoke();
  previousPosition = vehicle->GetTransform().Position();
  elapsed_ = 0.0f;
  phase_ = Phase::Moving;
}

engine::Vector3 SpaceshipWarpSpawn::PositionAt(float amount) const {
  const engine::SceneObject* end = warpEnd.Get();
  // With warpEnd gone the path has no length, and the vehicle holds at startPosition.
  const engine::Vector3 to = end != nullptr ? end->GetTransform().Position() : startPosition;
  // Past the end of the curve the warp keeps its last speed, so a late release is not a jolt.
  const float shaped = amount <= 1.0f ? warpPositionAnimationCurve.Evaluate(amount)
                                      : warpPositionAnimationCurve.Evaluate(1.0f) + (amount - 1.0f);
  return startPosition + (to - startPosition) * shaped;
}

void SpaceshipWarpSpawn::OnPhysicsStep() {
  if (phase_ != Phase::Moving) return;
  Vehicle* vehicle = GetVehicle();
  if (vehicle == nullptr) {
    phase_ = Phase::Idle;
    return;
  }
  elapsed_ += engine::Time::FixedDeltaTime();
  // A duration of zero or less gives 2, past the end, so the warp finishes on its first step.
  const float t = animationTime > 0.0f ? engine::Max(elapsed_ / animationTime, 0.0f) : 2.0f;
  if (t > 1.0f) {
    FinishAnimation(t);
    spawned = true;
    return;
  }
  vehicle->GetTransform().SetPosition(PositionAt(t));
  previousPosition = vehicle->GetTransform().Position();
}

void SpaceshipWarpSpawn::FinishSpawn() {
  // When idle there is nothing to release, and the finish event is not raised again.
  if (phase_ == Phase::Idle) return;
  FinishAnimation(1.0f);
}

void SpaceshipWarpSpawn::FinishAnimation(float amount) {
  // Set first, so a listener that calls FinishSpawn finds nothing to do.
  phase_ = Phase::Idle;
  Vehicle* vehicle = GetVehicle();
  if (vehicle != nullptr) {
    engine::Transform& t = vehicle->GetTransform();
    auto* body = vehicle->Owner().GetComponent<engine::Rigidbody>();
    if (enablePhysicsOnRelease) {
      if (body != nullptr) body->SetKinematic(false);
      if (auto* engines = vehicle->Owner().GetComponentInChildren<Engines>()) {
        engines->SetMovementInputs(exitingWarpThrottleInputs);
      }
      if (applyVelocityOnFinish) {
        const engine::Vector3 at = PositionAt(amount);
        t.SetPosition(at);
        // With the linear curve, 100 units, one second and steps of 0.02, the last step goes from
        // 100 to 102, and 2 / 0.02 keeps the speed at 100 per second.
        if (body != nullptr) body->SetVelocity((at - previousPosition) / engine::Time::FixedDeltaTime());
      } else {
        if (body != nullptr) body->SetVelocity(engine::Vector3(0.0f));
        t.SetPosition(PositionAt(1.0f));
      }
    } else {
      // The body stays kinematic in this case, parked at warpEnd.
      t.SetPosition(PositionAt(1.0f));
    }
  }
  if (enableGameAgentControlsOnRelease) SetPilotControls(true);
  finished = true;
  onAnimationFinished.Invoke();
}

void SpaceshipWarpSpawn::SetPilotControls(bool enabled) {
  GameAgent* pilot = Pilot();
  if (pilot == nullptr) return;
  // The inputs are looked up below the pilot, not the vehicle; true includes those on switched-off
  // objects.
  for (VehicleInput* input : pilot->Owner().GetComponentsInChildren<VehicleInput>(true)) input->SetEnabled(enabled);
}

}  // namespace tarsk::kestrel

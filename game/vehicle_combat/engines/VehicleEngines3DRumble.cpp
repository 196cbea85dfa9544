/*
 * Adds up to three independent rumbles on each physics step, from boost input, speed and gain in
 * speed. Each lasts a single frame, so it is requested again every step and never has to be
 * stopped.
 */
#include "game/vehicle_combat/engines/VehicleEngines3DRumble.h"

#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/effects/RumbleManager.h"
#include "game/vehicle_combat/engines/VehicleEngines3D.h"

namespace tarsk::kestrel {

void VehicleEngines3DRumble::OnCreate() {
  if (!engines) engines = Owner().GetComponent<VehicleEngines3D>();
  // This replaces any body assigned beforehand whenever engines are found.
  if (const VehicleEngines3D* e = engines.Get()) rBody = e->Rigidbody();
}

void VehicleEngines3DRumble::OnPhysicsStep() {
  effects::RumbleManager* manager = effects::RumbleManager::Instance();
  const VehicleEngines3D* e = engines.Get();
  const engine::Rigidbody* body = rBody.Get();
  if (manager == nullptr || e == nullptr || body == nullptr) return;
  const engine::Vector3 at = e->GetTransform().Position();
  // Boosting on several axes can make the length exceed 1, hence the cap below.
  const float boost = glm::length(e->BoostInputs());
  if (boost > 0.0f) manager->AddSingleFrameRumble(engine::Min(boost, 1.0f) * maxBoostRumble, at, true);

  const engine::Vector3 velocity = body->Velocity();
  const float speed = glm::length(velocity);
  const float v = maxVelocityThreshold > 0.0f
                      ? velocityRumbleCurve.Evaluate(engine::Clamp01(speed / maxVelocityThreshold)) * maxVelocityRumble
                      : 0.0f;
  if (v > 0.0f) manager->AddSingleFrameRumble(v, at, true);

  const float dt = engine::Time::DeltaTime();
  if (dt > 0.0f && maxAccelerationThreshold > 0.0f) {
    // Only gains in speed count: braking goes negative and clamps to 0, and turning at constant
    // speed gives 0. From 10 to 11 in 0.02 s is 50, or 0.5 of the threshold, which makes a rumble
    // of 0.01 by default.
    const float change = (speed - glm::length(lastVelocity)) / dt / maxAccelerationThreshold;
    const float a = accelerationRumbleCurve.Evaluate(engine::Clamp01(change)) * maxAccelerationRumble;
    if (a > 0.0f) manager->AddSingleFrameRumble(a, at, true);
  }
  // Stored even when the acceleration part is skipped, so the next comparison spans one step.
  lastVelocity = velocity;
}

}  // namespace tarsk::kestrel

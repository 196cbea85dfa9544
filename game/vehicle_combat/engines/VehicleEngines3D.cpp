/*
 * Turns steering, movement and boost inputs into torques and forces on a rigid body. The physics
 * step does the pushing, while OnFrame separately spends boost resources and zeroes the boost
 * inputs when one runs out, which the next physics step then sees. The static conversions relate a
 * push to the steady speed it holds: SetSpeed uses them to turn a wanted speed into movement
 * inputs, and the steering curve uses the top speed they give.
 */
#include "game/vehicle_combat/engines/VehicleEngines3D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/MathUtil.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace tarsk::kestrel {

using engine::Vector3;

namespace {
// The finiteness test matters in GetForceForSpeed, where a mass of 0 makes the divisor infinite.
float SafeDivide(float a, float b) { return b == 0.0f || !std::isfinite(b) ? 0.0f : a / b; }
}  // namespace

void VehicleEngines3D::SetUpDefaultBody(engine::Rigidbody& body) {
  body.SetUseGravity(false);
  body.SetMass(1.0f);
  body.SetDrag(3.0f);
  body.SetAngularDrag(4.0f);
}

void VehicleEngines3D::OnCreate() {
  if (!m_rigidbody) m_rigidbody = Owner().GetComponent<engine::Rigidbody>();
}

void VehicleEngines3D::SetRigidbodyKinematic(bool kinematic) {
  if (engine::Rigidbody* body = m_rigidbody.Get()) body->SetKinematic(kinematic);
}

// Each step the physics shrinks a body's velocity by 1 / (1 + drag * step) and then adds the
// step's push, so a steady force F holds the speed (F / drag + step * F) / mass.
float VehicleEngines3D::GetSpeedFromForce(float force, const engine::Rigidbody& body) {
  if (body.Drag() == 0.0f) return 0.0f;
  const float dt = engine::Time::FixedDeltaTime();
  // A force of 400 with drag 3, mass 1 and a 0.02 s step holds 133.3 + 8 = about 141.3.
  return SafeDivide(force / body.Drag() + dt * force, body.Mass());
}

// Inverse of GetSpeedFromForce: 141.3 / (1/3 + 0.02) leads back to a force of about 400. Keep the
// two formulas in step.
float VehicleEngines3D::GetForceForSpeed(float speed, const engine::Rigidbody& body) {
  if (body.Drag() == 0.0f) return 0.0f;
  const float dt = engine::Time::FixedDeltaTime();
  return SafeDivide(speed, (1.0f / body.Drag() + dt) / body.Mass());
}

// Steering torques are applied as angular accelerations, held against the angular drag the same
// way; a drag below 1 counts as 1 so a nearly undamped body does not report a runaway speed.
float VehicleEngines3D::GetAngularSpeedFromTorque(float torque, const engine::Rigidbody& body) {
  const float dt = engine::Time::FixedDeltaTime();
  // Mass plays no part because the torque acts as an acceleration. A torque of 16 with angular
  // drag 4 and a 0.02 s step gives 4 + 0.32 = 4.32 before the clamp.
  const float w = torque / std::max(body.AngularDrag(), 1.0f) + dt * torque;
  return engine::Clamp(w, -body.MaxAngularVelocity(), body.MaxAngularVelocity());
}

// Inverts GetAngularSpeedFromTorque without its clamp, so a speed above the body's maximum yields
// a torque that cannot reach it.
float VehicleEngines3D::GetTorqueForAngularSpeed(float angularSpeed, const engine::Rigidbody& body) {
  const float dt = engine::Time::FixedDeltaTime();
  return SafeDivide(angularSpeed, 1.0f / std::max(body.AngularDrag(), 1.0f) + dt);
}

Vector3 VehicleEngines3D::GetDefaultMaxSpeedByAxis(bool withBoost) const {
  const engine::Rigidbody* body = m_rigidbody.Get();
  if (body == nullptr) return Vector3(0.0f);
  const Vector3 force = maxMovementForces + (withBoost ? maxBoostForces : Vector3(0.0f));
  return {GetSpeedFromForce(force.x, *body), GetSpeedFromForce(force.y, *body), GetSpeedFromForce(force.z, *body)};
}

// OnPhysicsStep reads the top speed through this virtual method, so an override also changes how
// steering varies with speed.
Vector3 VehicleEngines3D::GetCurrentMaxSpeedByAxis(bool withBoost) const { return GetDefaultMaxSpeedByAxis(withBoost); }

void VehicleEngines3D::SetSpeed(const Vector3& speed) {
  const engine::Rigidbody* body = m_rigidbody.Get();
  if (body == nullptr) return;
  Vector3 inputs;
  for (int axis = 0; axis < 3; ++axis) {
    // The input is the share of full force needed: about 70.7 needs a force of 200, which is 0.5
    // of 400. An axis with no force gets 0.
    inputs[axis] = SafeDivide(GetForceForSpeed(speed[axis], *body), maxMovementForces[axis]);
  }
  SetMovementInputs(inputs);
}

void VehicleEngines3D::SetSpeedOnAxis(int axis, float speed) {
  const engine::Rigidbody* body = m_rigidbody.Get();
  if (body == nullptr) return;
  // Starting from the present inputs leaves the other two axes as they were.
  Vector3 inputs = movementInputs;
  inputs[axis] = SafeDivide(GetForceForSpeed(speed, *body), maxMovementForces[axis]);
  SetMovementInputs(inputs);
}

void VehicleEngines3D::SetSpeedXAxis(float speed) { SetSpeedOnAxis(0, speed); }
void VehicleEngines3D::SetSpeedYAxis(float speed) { SetSpeedOnAxis(1, speed); }
void VehicleEngines3D::SetSpeedZAxis(float speed) { SetSpeedOnAxis(2, speed); }

// One unready handler blocks boosting, while an empty list counts as ready, so an engine without
// handlers boosts for free.
bool VehicleEngines3D::BoostReady() const {
  for (const auto& handler : boostResourceHandlers) {
    if (!handler.Ready(1)) return false;
  }
  return true;
}

void VehicleEngines3D::SetBoostInputs(const Vector3& inputs) {
  if (controlsDisabled) return;
  if (!BoostReady()) {
    // A refused request also ends a boost already under way instead of leaving the old inputs in
    // place.
    boostInputs = Vector3(0.0f);
    return;
  }
  Engines::SetBoostInputs(inputs);
}

void VehicleEngines3D::OnFrame() {
  if (boostInputs == Vector3(0.0f)) return;
  // Every handler is visited even after one runs dry, so each pays for this frame's boost.
  for (const auto& handler : boostResourceHandlers) {
    if (handler.Ready(1)) {
      handler.Implement(1);
    } else {
      boostInputs = Vector3(0.0f);
    }
  }
}

void VehicleEngines3D::OnPhysicsStep() {
  engine::Rigidbody* body = m_rigidbody.Get();
  if (!enginesActivated || body == nullptr) return;

  float k = 1.0f;
  // Only forward boost selects the boost coefficient; boosting on another axis, or backward, keeps
  // the speed curve.
  if (boostInputs.z > 0.5f) {
    k = boostSteeringCoefficient;
  } else {
    const float m = GetCurrentMaxSpeedByAxis(false).z;
    if (!engine::Approximately(m, 0.0f)) {
      // The curve is read at the share of top forward speed, capped at 1, and reversing counts
      // like driving forward. Without a top speed k stays 1.
      k = steeringBySpeedCurve.Evaluate(engine::Min(std::fabs(body->Velocity().z / m), 1.0f));
    }
  }
  body->AddRelativeTorque(steeringInputs * GetCurrentMaxSteeringForces() * k, engine::ForceMode::Acceleration);

  const Vector3 boostForces = GetCurrentMaxBoostForces();
  const Vector3 moveForces = GetCurrentMaxMovementForces();
  Vector3 target;
  for (int axis = 0; axis < 3; ++axis) {
    // Boost is all or nothing: above 0.5 the full boost force replaces the movement force on that
    // axis, and lower values have no effect.
    target[axis] = boostInputs[axis] > 0.5f ? boostForces[axis] : movementInputs[axis] * moveForces[axis];
  }
  // With the default 5 and a 0.02 s step, r is 0.1, so a tenth of the gap closes per step. The
  // clamp keeps a long step from overshooting the target.
  const float r = engine::Clamp01(movementInputResponseSpeed * engine::Time::DeltaTime());
  currentMovementForcesByAxis += (target - currentMovementForcesByAxis) * r;
  body->AddRelativeForce(currentMovementForcesByAxis);
}

}  // namespace tarsk::kestrel

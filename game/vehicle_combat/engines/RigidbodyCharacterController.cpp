/*
 * Moves the mech in two modes chosen on each physics step by a ground probe: on the ground it sets
 * position and velocity directly, in the air it adds forces. Changes of mode go through
 * SetGrounded, which swaps gravity and drag and raises the events. The input setters only store
 * values, which the next physics step consumes. OnFrame looks after the jump, reopening the ground
 * probe once the body starts to fall. OnCreate has to find the rigid body first, as nearly
 * everything here does nothing without it.
 */
#include "game/vehicle_combat/engines/RigidbodyCharacterController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/engines/VehicleEngines3D.h"
#include "game/vehicle_combat/weapons/TriggerablesManager.h"

namespace tarsk::kestrel {

using engine::Vector3;

namespace {
// The ground probe reaches this far past the feet, so a mech standing exactly on a floor finds
// it despite rounding in the sweep.
constexpr float kGroundSkin = 0.1f;
// A body with zero or non-finite mass yields 0 instead of an infinite or undefined speed.
float SafeDivide(float a, float b) { return b == 0.0f || !std::isfinite(b) ? 0.0f : a / b; }

// The nearest hit that is not part of the mech itself: probes start inside its own capsule.
bool NearestOther(const std::vector<engine::RaycastHit>& hits, const engine::Rigidbody* self, engine::RaycastHit& out) {
  // The hits may come in any order. The output is written only when a hit qualifies, and its
  // distance is not read before that, so callers can pass it uninitialised.
  bool found = false;
  for (const engine::RaycastHit& h : hits) {
    if (self != nullptr && h.rigidbody == self) continue;
    if (!found || h.distance < out.distance) {
      out = h;
      found = true;
    }
  }
  return found;
}
}  // namespace

void RigidbodyCharacterController::SetUpDefaults(engine::Rigidbody& body, engine::CapsuleCollider& capsule) {
  // RotationStep sets the rotation itself, so collisions must not topple the body.
  body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  capsule.SetRadius(1.5f);
  capsule.SetHeight(4.0f);
  // Half the height of 4, which puts the capsule's lowest point at y = 0.
  capsule.SetCenter({0.0f, 2.0f, 0.0f});
}

void RigidbodyCharacterController::OnCreate() {
  if (!capsuleCollider) capsuleCollider = Owner().GetComponent<engine::CapsuleCollider>();
  if (!m_Rigidbody) m_Rigidbody = Owner().GetComponent<engine::Rigidbody>();
}

float RigidbodyCharacterController::CapsuleRadius() const {
  const engine::CapsuleCollider* c = capsuleCollider.Get();
  return c != nullptr ? c->Radius() : 0.5f;
}

void RigidbodyCharacterController::OnSceneStart() {
  engine::Rigidbody* body = m_Rigidbody.Get();
  if (!characterControllerEnabled || !startGrounded || body == nullptr) return;
  engine::RaycastHit hit;
  // Starts one unit above the object's origin, so a floor level with the feet is still below the
  // start of the ray.
  engine::Physics::RaycastAll(GetTransform().Position() + engine::kUp, -engine::kUp, hits_, startGroundedCheckDistance,
                              groundMask, engine::QueryTriggers::Ignore);
  if (NearestOther(hits_, body, hit)) {
    body->SetPosition(hit.point);
    GetTransform().SetPosition(hit.point);
    mygrounded = hit.point;
    // Cleared before SetGrounded, so listeners to onGrounded see no impact speed when the mech is
    // placed at the start.
    body->SetVelocity(Vector3(0.0f));
    groundedPosition = hit.point;
    SetGrounded(true);
  }
}

// Events are raised only on a change of state, but the body's settings are applied on every call;
// CheckIsGrounded calls this on each step that finds ground.
void RigidbodyCharacterController::SetGrounded(bool isGrounded) {
  engine::Rigidbody* body = m_Rigidbody.Get();
  if (isGrounded) {
    if (!grounded) onGrounded.Invoke(body != nullptr ? body->Velocity() : Vector3(0.0f));
    grounded = true;
    jetpacking = false;  // landing ends the jet-pack without its stop event
    if (body != nullptr) {
      // GroundedMovement holds the height itself, and gravity would pull against it.
      body->SetUseGravity(false);
      body->SetDrag(groundedDrag);
    }
    velocity.y = 0.0f;
  } else {
    if (grounded) onAirborne.Invoke();
    grounded = false;
    if (body != nullptr) {
      Vector3 v = body->Velocity();
      // Vertical speed left over from walking on a slope is dropped, so a fall starts from rest.
      v.y = 0.0f;
      body->SetVelocity(v);
      body->SetUseGravity(true);
      body->SetDrag(airborneDrag);
    }
  }
}

void RigidbodyCharacterController::CheckIsGrounded() {
  const engine::Rigidbody* body = m_Rigidbody.Get();
  if (body == nullptr) return;
  const float radius = CapsuleRadius();
  const Vector3 up = GetTransform().Up();
  // The sphere's lowest point starts 1 above the feet, which is why the reach adds 1. A check
  // distance of 1.5 gives a reach of 2.6 and finds ground down to 1.6 below the feet.
  const Vector3 origin = body->Position() + up * (radius + 1.0f);
  engine::RaycastHit sphereHit;
  const float reach = currentGroundCheckDistance + 1.0f + kGroundSkin;
  if (reach <= 0.0f) return;
  engine::Physics::SphereCastAll(origin, radius, -up, hits_, reach, groundMask, engine::QueryTriggers::Ignore);
  // A miss by the sphere leaves the grounded state as it was. Going airborne here takes a sphere
  // hit with nothing under the centre.
  if (!NearestOther(hits_, body, sphereHit)) return;
  engine::RaycastHit rayHit;
  // The ray starts at the sphere's centre, so it needs the radius on top to end at the same depth.
  engine::Physics::RaycastAll(origin, -up, hits_, reach + radius, groundMask, engine::QueryTriggers::Ignore);
  if (NearestOther(hits_, body, rayHit)) {
    // Removing the part along the mech's right leaves only the fore-and-aft slope, so sideways
    // tilt does not bend the walking direction.
    groundNormal = engine::Normalized(engine::ProjectOnPlane(sphereHit.normal, GetTransform().Right()));
    // The point under the feet at the touched height: a sphere distance of 1 gives back the body's
    // own position, 1.3 a point 0.3 lower.
    groundedPosition = origin - up * (sphereHit.distance + radius);
    SetGrounded(true);
  } else if (grounded) {
    SetGrounded(false);  // the centre has passed a ledge
  }
}

void RigidbodyCharacterController::GroundedMovement() {
  engine::Rigidbody* body = m_Rigidbody.Get();
  if (body == nullptr) return;
  const Vector3 desired =
      GetTransform().TransformDirection(movementInputs) * (running ? runSpeed : walkSpeed) * movementModifier;
  // The share of the speed gap closed per physics step. A smoothing of 2 closes a third, so from
  // rest toward 20 the speed goes 6.7, 11.1 and so on; 0 reaches the goal at once.
  const float s = engine::Clamp01(1.0f / (movementSmoothing + 1.0f));
  velocity += (desired - velocity) * s;
  const float length = glm::length(velocity);
  // Tilted along the ground but restored to its former length, so slopes do not slow the mech.
  velocity = engine::Normalized(engine::ProjectOnPlane(velocity, groundNormal)) * length;

  body->SetPosition(groundedPosition);
  body->SetVelocity(velocity);

  // Left alone while the weapons fire, so walking does not replace the animation then playing.
  if (TriggerablesManager* manager = triggerablesManager.Get(); manager != nullptr && !manager->IsFiring) {
    if (engine::Animator* anim = manager->anim.Get()) {
      const Vector3 d = body->Velocity() - myVelocity;
      // A squared length, so the threshold corresponds to a speed difference of 1e-5.
      anim->Play(glm::dot(d, d) >= 1e-10f ? "Moving" : "Idle");
    }
  }
  RotationStep();
}

void RigidbodyCharacterController::AirborneMovement() {
  engine::Rigidbody* body = m_Rigidbody.Get();
  if (body == nullptr) return;
  // Comes on top of the body's own gravity, which SetGrounded turns on in the air.
  body->AddForce(engine::Physics::Gravity() * numGravityAddition);
  if (jetpacking && jetpackingEnabled) {
    // Lift is along the world's up, while the push below follows the mech's facing.
    body->AddForce(Vector3(0.0f, jetPackForceUp, 0.0f));
    body->AddForce(GetTransform().TransformDirection(movementInputs) * jetPackForceForward);
  }
  RotationStep();
}

// Turning is per physics step, not scaled by time, as the mech's turn speeds are tuned that way.
void RigidbodyCharacterController::RotationStep() {
  engine::Rigidbody* body = m_Rigidbody.Get();
  if (body == nullptr) return;
  const float t = engine::Clamp01(1.0f / (turnSmoothing + 1.0f));
  angularVelocity += (rotationInputs * turnSpeed - angularVelocity) * t;
  // Multiplying on the right turns the body about its own axes, not the world's.
  const engine::Quaternion turned = body->Rotation() * engine::EulerToQuaternion(angularVelocity);
  body->SetRotation(turned);
  GetTransform().SetRotation(turned);
}

void RigidbodyCharacterController::OnPhysicsStep() {
  engine::Rigidbody* body = m_Rigidbody.Get();
  if (!characterControllerEnabled || body == nullptr) return;
  // Has to run first: it picks the mode and supplies the ground height and normal that
  // GroundedMovement uses.
  CheckIsGrounded();
  if (grounded) {
    GroundedMovement();
  } else {
    AirborneMovement();
  }
  if (jetpacking) onJetpackActive.Invoke();
  // Keeps the body's actual velocity, so horizontal speed gained in the air is the starting point
  // for smoothing after a landing.
  velocity = body->Velocity();
}

void RigidbodyCharacterController::OnFrame() {
  if (!characterControllerEnabled) return;
  const engine::Rigidbody* body = m_Rigidbody.Get();
  // The probe stays short while the mech rises; at full length it would find the floor just left
  // and end the jump.
  if (jumping && body != nullptr && body->Velocity().y < 0.0f) currentGroundCheckDistance = groundCheckDistance;
  if (grounded) jumping = false;
  if (jetpacking) jetpacking = jetpackingEnabled;  // a switched-off jet-pack stops without its event
}

bool RigidbodyCharacterController::CanJump() const { return characterControllerEnabled && !jumping && grounded; }

void RigidbodyCharacterController::Jump() {
  engine::Rigidbody* body = m_Rigidbody.Get();
  if (!inputEnabled || !CanJump() || body == nullptr) return;
  // Must come before the push, since a grounded step would overwrite the body's velocity and
  // position.
  SetGrounded(false);
  // Gives a reach of 0.1, so the probe ends 0.9 above the feet and cannot touch the floor below
  // them.
  currentGroundCheckDistance = -1.0f;  // blind until the fall begins
  Vector3 v = body->Velocity();
  v.y = 0.0f;
  body->SetVelocity(v);
  body->AddForce(GetTransform().Up() * jumpForce);
  jumping = true;
}

// Started on the ground, the jet-pack lasts only until the next probe finds the floor, because
// SetGrounded clears the flag.
void RigidbodyCharacterController::ActivateJetpack() {
  jetpacking = true;
  onJetpackStarted.Invoke();
}

void RigidbodyCharacterController::DeactivateJetpack() {
  jetpacking = false;
  onJetpackStopped.Invoke();
}

// The reversing flag is consulted only at this moment, so SetReversing must be called before
// SetRunning to have an effect, and it does not end a run already under way.
void RigidbodyCharacterController::SetRunning(bool run) { running = run && !reversing; }
void RigidbodyCharacterController::SetReversing(bool reverse) { reversing = reverse; }

void RigidbodyCharacterController::SetMovementInputs(const Vector3& inputs) {
  if (inputEnabled) movementInputs = inputs;
}

void RigidbodyCharacterController::SetRotationInputs(const Vector3& inputs) {
  if (inputEnabled) rotationInputs = inputs;
}

void RigidbodyCharacterController::SetInputEnabled(bool enabled) {
  inputEnabled = enabled;
  // Without this the mech would keep walking on its last inputs, as the setters now ignore new
  // ones.
  if (!enabled) ClearInputs();
}

void RigidbodyCharacterController::ClearInputs() {
  movementInputs = Vector3(0.0f);
  rotationInputs = Vector3(0.0f);
  // On the ground the next step then starts from zero and halts the mech without easing; in the
  // air the body's own velocity is copied back.
  velocity = Vector3(0.0f);
}

void RigidbodyCharacterController::Validate() {
  // The smoothing share is 1 / (value + 1), so a value of -1 would divide by zero.
  movementSmoothing = engine::Max(movementSmoothing, 0.0f);
  turnSmoothing = engine::Max(turnSmoothing, 0.0f);
}

// The speed conversion of the six-axis engine (damping before each step's push), with the
// airborne drag; no drag means no limit to report, and 0 stands for it.
float RigidbodyCharacterController::MaxFallSpeed() const {
  const engine::Rigidbody* body = m_Rigidbody.Get();
  if (body == nullptr || airborneDrag == 0.0f) return 0.0f;
  // The added gravity plus the body's own. With gravity 10, addition 5, drag 0.5, a step of 0.02
  // and mass 1, the force is 60 and the result 120 + 1.2 = 121.2.
  const float f = (numGravityAddition + 1.0f) * glm::length(engine::Physics::Gravity());
  return SafeDivide(f / airborneDrag + engine::Time::FixedDeltaTime() * f, body->Mass());
}

float RigidbodyCharacterController::GetSpeedFromForce(float force, const engine::Rigidbody& body) {
  return VehicleEngines3D::GetSpeedFromForce(force, body);
}

}  // namespace tarsk::kestrel

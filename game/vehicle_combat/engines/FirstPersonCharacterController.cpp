/*
 * Moves a character through a CharacterMover from stored inputs. OnPhysicsStep() turns them into
 * moveDir, with either free vertical movement or gravity and jumping, then moves and advances the
 * footstep cycle. OnFrame() watches for landing and leaving the ground. Both share moveDir,
 * jumping and the step counters, and moveDir.y carries over between physics steps because gravity
 * builds up in it.
 */
#include "game/vehicle_combat/engines/FirstPersonCharacterController.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/ControllerHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/engines/GimbalController.h"

namespace tarsk::kestrel {

using engine::Vector3;

void FirstPersonCharacterController::OnCreate() {
  if (!characterController) characterController = Owner().GetComponent<engine::CharacterMover>();
  if (!audioSource) audioSource = Owner().GetComponent<engine::AudioSource>();
  if (!gimbalController) {
    engine::Log::Warning(
        "Add a gimbal controller to the first person character to enable looking around and rotating.");
  }
  jumping = false;
  stepCycle = nextStep = 0.0f;
  speed = walkSpeed;
}

bool FirstPersonCharacterController::Grounded() const {
  const engine::CharacterMover* mover = characterController.Get();
  return mover != nullptr && mover->IsGrounded();
}

void FirstPersonCharacterController::SetMovementInputs(float horizontal, float vertical, float forward) {
  input = Vector3(horizontal, vertical, forward);
  // Shortened only when longer than 1: a diagonal (1, 0, 1) becomes about (0.71, 0, 0.71), while
  // smaller inputs, zero included, are left as they are.
  if (glm::length(input) > 1.0f) input = glm::normalize(input);
}

void FirstPersonCharacterController::SetRotationInputs(float horizontal, float vertical) {
  if (GimbalController* g = gimbalController.Get()) g->Rotate(rotationSensitivityY * horizontal, rotationSensitivityX * vertical);
}

void FirstPersonCharacterController::SetRunning(bool running) {
  isRunning = running;
  speed = running ? runSpeed : walkSpeed;
}

void FirstPersonCharacterController::OnFrame() {
  const bool grounded = Grounded();
  if (grounded && !previouslyGrounded) {
    PlayOnce(landSound);
    // Puts the next footstep at least half a unit of the cycle away, so it does not sound right on
    // top of the landing.
    nextStep = stepCycle + 0.5f;
    moveDir.y = 0.0f;
    jumping = false;
  }
  // Leaving the ground without a jump drops the downward stick speed, so the fall starts from
  // zero. A jump is excluded because it needs the upward speed it was just given.
  if (!grounded && !jumping && previouslyGrounded) moveDir.y = 0.0f;
  previouslyGrounded = grounded;
}

void FirstPersonCharacterController::OnPhysicsStep() {
  engine::CharacterMover* mover = characterController.Get();
  if (mover == nullptr) return;
  const engine::Transform& t = GetTransform();
  const float dt = engine::Time::DeltaTime();
  Vector3 d = t.Right() * input.x + t.Up() * input.y + t.Forward() * input.z;
  if (enableVerticalMovement) {
    moveDir.y = d.y * speed;
  } else {
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(t.Position(), mover->Radius(), -engine::kUp, hit, mover->Height() * 0.5f,
                                    engine::LayerMasks::kEverything, engine::QueryTriggers::Ignore)) {
      d = engine::ProjectOnPlane(d, hit.normal);
    }
    // Brings the direction back to full length after the projection, so a half-pushed input still
    // walks at full speed. Only x and z are used below: straight up a 30 degree slope, the
    // horizontal speed is about 0.87 of speed.
    d = engine::Normalized(d);
  }
  moveDir.x = d.x * speed;
  moveDir.z = d.z * speed;
  if (!enableVerticalMovement) {
    if (Grounded()) {
      // A constant downward speed, not a growing one, holds the mover against the ground on slopes
      // and steps; a jump replaces it.
      moveDir.y = -stickToGroundForce;
      if (jump) {
        moveDir.y = jumpSpeed;
        PlayOnce(jumpSound);
        jump = false;
        jumping = true;
      }
    } else {
      // This changes velocity, and Move() below multiplies by dt again to get a distance. With
      // gravity at -9.81, a multiplier of 2 and dt 0.02, moveDir.y drops by about 0.39 a step.
      moveDir += engine::Physics::Gravity() * gravityMultiplier * dt;
    }
  }
  collisionFlags = mover->Move(moveDir * dt);
  ProgressStepCycle();
}

// Strafing counts as moving for the step cycle, as does walking forward.
void FirstPersonCharacterController::ProgressStepCycle() {
  // Not tested for null: the caller has already returned if there is no mover.
  const engine::CharacterMover* mover = characterController.Get();
  const float dt = engine::Time::DeltaTime();
  const bool moving = input.x != 0.0f || input.y != 0.0f || input.z != 0.0f;
  if (glm::length(mover->Velocity()) > 0.0f && moving) {
    // Advances by measured plus intended speed: 5 and 5 at dt 0.02 add 0.2, so a stepInterval of 5
    // gives a footstep about every half second.
    stepCycle += (glm::length(mover->Velocity()) + speed * (isRunning ? runstepLengthen : 1.0f)) * dt;
  }
  if (stepCycle <= nextStep) return;
  nextStep = stepCycle + stepInterval;
  PlayFootstep();
}

void FirstPersonCharacterController::PlayFootstep() {
  if (!Grounded() || footstepSounds.empty()) return;
  // The draw below starts at slot 1, so a single clip would leave it nothing to pick.
  if (footstepSounds.size() == 1) {
    PlayOnce(footstepSounds[0]);
    return;
  }
  // Not the clip played last time, which waits in slot 0.
  const int n = engine::Random::Range(1, static_cast<int>(footstepSounds.size()));
  PlayOnce(footstepSounds[static_cast<std::size_t>(n)]);
  std::swap(footstepSounds[static_cast<std::size_t>(n)], footstepSounds[0]);
}

void FirstPersonCharacterController::PlayOnce(const std::shared_ptr<const engine::AudioClip>& clip) {
  if (engine::AudioSource* audio = audioSource.Get(); audio != nullptr && clip) audio->PlayOneShot(clip);
}

void FirstPersonCharacterController::OnControllerHit(const engine::ControllerHit& hit) {
  if (engine::Any(collisionFlags, engine::CollisionFlags::Below)) return;
  engine::Rigidbody* body = hit.rigidbody;
  if (body == nullptr || body->IsKinematic()) return;
  const engine::CharacterMover* mover = characterController.Get();
  if (mover == nullptr) return;
  // The impulse is a tenth of the mover's velocity, so a heavier body gains less speed: 5 gives
  // 0.5, which moves a mass of 2 at 0.25. Applied at the contact point, it can also spin the body.
  body->AddForceAtPosition(mover->Velocity() * 0.1f, hit.point, engine::ForceMode::Impulse);
}

}  // namespace tarsk::kestrel

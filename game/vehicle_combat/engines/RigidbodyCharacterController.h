#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"

namespace engine {
class CapsuleCollider;
class Rigidbody;
}  // namespace engine

namespace tarsk::kestrel {

class TriggerablesManager;

// The battle mech's legs: walks and runs on the ground held at the probed ground height (no
// gravity there), jumps, falls with extra gravity and jet-packs in the air. Turning is in degrees
// per physics step. Needs a rigid body and a capsule on the same object.
class RigidbodyCharacterController : public engine::Component {
 public:
  bool characterControllerEnabled = true;
  engine::Handle<engine::CapsuleCollider> capsuleCollider;  ///< found on creation when unset
  engine::Handle<engine::Rigidbody> m_Rigidbody;            ///< found on creation when unset
  bool inputEnabled = true;
  float groundedDrag = 0.0f;
  float airborneDrag = 0.5f;
  float walkSpeed = 20.0f;
  float runSpeed = 35.0f;
  bool running = false;
  float movementSmoothing = 2.0f;
  float movementModifier = 1.0f;
  engine::Vector3 movementInputs{0.0f};
  engine::Vector3 velocity{0.0f};
  bool reversing = false;
  float turnSpeed = 1.0f;
  float turnSmoothing = 0.0f;
  engine::Vector3 rotationInputs{0.0f};
  engine::Vector3 angularVelocity{0.0f};  ///< degrees per physics step
  float jumpForce = 1500.0f;
  bool jumping = false;
  float numGravityAddition = 5.0f;
  float jetPackForceUp = 75.0f;
  float jetPackForceForward = 20.0f;
  bool jetpacking = false;
  bool jetpackingEnabled = true;
  bool startGrounded = true;
  float startGroundedCheckDistance = 1000.0f;
  engine::LayerMask groundMask = engine::LayerMasks::kEverything;
  float groundCheckDistance = 1.5f;
  float currentGroundCheckDistance = 0.0f;
  bool grounded = false;
  engine::Vector3 groundNormal = engine::kUp;
  engine::Vector3 groundedPosition{0.0f};
  engine::Vector3 mygrounded{0.0f};
  Event<engine::Vector3> onGrounded;  ///< landing, with the body's velocity
  Event<> onAirborne;
  Event<> onJump;  ///< declared for listeners; nothing raises it
  Event<> onJetpackStarted;
  Event<> onJetpackStopped;
  Event<> onJetpackActive;
  engine::Handle<TriggerablesManager> triggerablesManager;
  engine::Vector3 myVelocity{0.0f};  ///< reference for the moving test; nothing writes it

  /// The set-up a new mech expects: body rotation frozen, a capsule of radius 1.5 and height 4
  /// standing on the object's origin.
  static void SetUpDefaults(engine::Rigidbody& body, engine::CapsuleCollider& capsule);

  bool CharacterControllerEnabled() const { return characterControllerEnabled; }
  void SetCharacterControllerEnabled(bool enabled) { characterControllerEnabled = enabled; }
  engine::Rigidbody* Rigidbody() const { return m_Rigidbody.Get(); }
  float WalkSpeed() const { return walkSpeed; }
  float RunSpeed() const { return runSpeed; }
  bool Running() const { return running; }
  const engine::Vector3& MovementInputs() const { return movementInputs; }
  bool Reversing() const { return reversing; }
  const engine::Vector3& RotationInputs() const { return rotationInputs; }
  bool Jumping() const { return jumping; }
  bool Jetpacking() const { return jetpacking; }
  bool JetpackingEnabled() const { return jetpackingEnabled; }
  void SetJetpackingEnabled(bool enabled) { jetpackingEnabled = enabled; }
  bool Grounded() const { return grounded; }
  /// The falling speed the extra gravity reaches against the airborne drag (0 without drag or mass).
  float MaxFallSpeed() const;

  virtual void SetInputEnabled(bool enabled);
  virtual void ClearInputs();
  virtual void SetMovementInputs(const engine::Vector3& inputs);
  virtual void SetRotationInputs(const engine::Vector3& inputs);
  virtual void Jump();
  virtual bool CanJump() const;
  virtual void ActivateJetpack();
  virtual void DeactivateJetpack();
  virtual void SetRunning(bool run);
  virtual void SetReversing(bool reverse);
  virtual void SetGrounded(bool isGrounded);
  virtual void CheckIsGrounded();
  virtual void GroundedMovement();
  virtual void AirborneMovement();
  void SetMovementModifier(float modifier) { movementModifier = modifier; }
  /// Keeps the smoothing values at 0 or above (what editing them does).
  void Validate();

  static float GetSpeedFromForce(float force, const engine::Rigidbody& body);

  void OnCreate() override;
  void OnSceneStart() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  void RotationStep();
  float CapsuleRadius() const;

  std::vector<engine::RaycastHit> hits_;  // kept between probes, so probing allocates nothing
};

}  // namespace tarsk::kestrel

#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class AudioClip;
class AudioSource;
class CharacterMover;
}  // namespace engine

namespace tarsk::kestrel {

class GimbalController;

// A pilot on foot: walks and runs on the engine's capsule mover, sticks to the ground, jumps,
// falls with extra gravity, plays footsteps along a step cycle, and looks round on a gimbal.
class FirstPersonCharacterController : public engine::Component {
 public:
  engine::Handle<GimbalController> gimbalController;
  float rotationSensitivityX = 1.0f;
  float rotationSensitivityY = 1.0f;
  float rotationSensitivityZ = 1.0f;
  float walkSpeed = 5.0f;
  float runSpeed = 10.0f;
  float runstepLengthen = 0.7f;
  float jumpSpeed = 10.0f;
  float stickToGroundForce = 10.0f;
  float gravityMultiplier = 2.0f;
  bool enableVerticalMovement = false;
  float stepInterval = 5.0f;
  float speed = 5.0f;
  bool isRunning = false;
  std::vector<std::shared_ptr<const engine::AudioClip>> footstepSounds;
  std::shared_ptr<const engine::AudioClip> jumpSound;
  std::shared_ptr<const engine::AudioClip> landSound;
  bool jump = false;  ///< a pending jump
  float yRotation = 0.0f;
  engine::Vector3 input{0.0f};
  engine::Vector3 moveDir{0.0f};
  engine::Handle<engine::CharacterMover> characterController;
  engine::CollisionFlags collisionFlags = engine::CollisionFlags::None;
  bool previouslyGrounded = false;
  float stepCycle = 0.0f;
  float nextStep = 0.0f;
  bool jumping = false;
  engine::Handle<engine::AudioSource> audioSource;

  void SetMovementInputs(float horizontal, float vertical, float forward);
  void SetRotationInputs(float horizontal, float vertical);
  void SetRunning(bool running);
  void Jump() { jump = true; }

  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep() override;
  void OnControllerHit(const engine::ControllerHit& hit) override;

 private:
  bool Grounded() const;
  void ProgressStepCycle();
  void PlayFootstep();
  void PlayOnce(const std::shared_ptr<const engine::AudioClip>& clip);
};

}  // namespace tarsk::kestrel

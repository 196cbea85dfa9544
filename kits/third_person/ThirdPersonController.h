#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/control/ControlSource.h"

namespace engine {
class Animator;
class CharacterMover;
class NavMeshAgent;
class SceneObject;
}  // namespace engine

namespace kits {

// Walks, runs and jumps a character on the character mover of its object: the mover's capsule
// sweeps through the level, so the character stands on streets, ramps and roofs, climbs kerbs,
// slides along walls and falls off edges. It reads only its ControlState, the player's (W/S,
// A/D, Left Shift, Space, the on-screen stick) unless code drives it. Steering is relative to
// the view: the throttle walks along the camera's forward, the steer along its right; run runs,
// a jump press jumps. Without a view of its own (none set, or a camera it carries) the steer
// turns it instead, unless whoever drives it hands it a view (ControlState::viewYaw).
//
// A walker with no character mover walks on the navigation surface instead, through its
// navigation agent (which then only plans and steers): the crowd's walkers move through the
// same code as the player, on the surface's ground, with no capsule sweeps. They do not jump.
class ThirdPersonController : public engine::Component {
 public:
  float walkSpeed = 4.0f;       ///< metres per second
  float runSpeed = 8.0f;
  float jumpSpeed = 7.0f;       ///< upward speed at take-off
  float gravity = 20.0f;        ///< metres per second squared
  float extraGravity = 0.0f;    ///< added to gravity while falling
  float maxFallSpeed = 0.0f;    ///< the fastest it falls, metres per second; 0 = no limit
  float rotationSpeed = 720.0f; ///< degrees per second when turning to the walking direction
  float turnSpeed = 120.0f;     ///< degrees per second at full steer on its own axes
  bool inputEnabled = true;  ///< follows the player's controls when no code drives it
  // While aim is held and there is a view, it faces the view and walks sideways (an aiming
  // walker keeps its eyes on what it aims at); otherwise it turns to where it walks.
  bool aimFacesView = false;
  // The view the steering is relative to; its yaw only. None, or a child: its own axes.
  engine::Handle<engine::SceneObject> viewpoint;
  // Optional: gets the float "Speed" (metres per second) and the bool "Grounded".
  engine::Handle<engine::Animator> animator;

  // Controls from code (AI, autoplay, tests): used instead of the player's until Release().
  // A jump press handed over counts once.
  void Drive(const ControlState& controls) { controls_.Drive(controls); }
  void Release() { controls_.Release(); }
  bool IsDriven() const { return controls_.IsDriven(); }
  // What it follows this frame.
  ControlState Controls() const { return controls_.Read(inputEnabled); }
  // The same for just walking (x right, y forward) and running.
  void SetMoveOverride(const engine::Vector2& move, bool run = false);
  void ClearMoveOverride() { Release(); }
  // Jumps at the next physics step when grounded, whoever drives.
  void Jump();
  // Drops the speed it had, as after being put down somewhere by code.
  void Halt();

  bool IsGrounded() const { return grounded_; }
  // How the character actually moved in the last physics step (walls and ground included).
  engine::Vector3 Velocity() const;
  engine::Animator* GetAnimator() const { return animator.Get(); }

  void OnActivate() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  bool SteersByItsOwnAxes(const ControlState& controls) const;
  // Turns the character for this step and says where it walks.
  engine::Vector3 Steer(const ControlState& controls, const engine::Vector2& move, float distance, float dt);
  // This step's walk asked for: its direction and length, and whether it runs.
  engine::Vector3 Wish(const ControlState& controls, float dt);
  engine::CharacterMover& Mover() const;
  void WalkOnSurface(engine::NavMeshAgent& agent);
  void ShowSpeed(const engine::Vector3& velocity);

  float verticalSpeed_ = 0.0f;
  bool grounded_ = false;
  bool jumpQueued_ = false;
  engine::Vector3 surfaceVelocity_{0.0f};  // walking on the navigation surface
  engine::Handle<engine::CharacterMover> mover_;
  engine::Handle<engine::NavMeshAgent> agent_;
  ControlSource controls_;
};

}  // namespace kits

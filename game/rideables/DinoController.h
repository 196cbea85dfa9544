#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/control/ControlSource.h"

namespace engine {
class Animator;
class CharacterMover;
class SceneObject;
}  // namespace engine

namespace game {

// The dino form's running: the stick is taken relative to the free-look camera (forward runs
// where the camera looks, flattened to the ground), the dino runs that way at `moveSpeed` and
// turns to face it at `rotationSpeed`. With the stick let go it stands still at once, with no
// slide. It runs on its character mover, so the city's walls and kerbs stop or lift it, and it
// falls when it runs off an edge.
class DinoController : public engine::Component {
 public:
  float moveSpeed = 5.0f;
  float rotationSpeed = 720.0f;  ///< degrees per second
  float gravity = 20.0f;         ///< metres per second squared while off the ground
  engine::Handle<engine::Animator> animator;  ///< gets the bool "isRunning"
  std::string horizontalAxis = "Horizontal", verticalAxis = "Vertical";  ///< the stick's steer and throttle
  engine::Handle<engine::SceneObject> freeLookCamera;  ///< the view the stick is relative to

  // Controls from code (autoplay, tests): used instead of the player's until Release().
  void Drive(const kits::ControlState& controls) { controls_.Drive(controls); }
  void Release() { controls_.Release(); }

  // The ground velocity it asked for in its last frame: the stick through the camera, times the speed.
  engine::Vector3 Velocity() const { return velocity_; }
  // The run direction for a stick (x right, y forward) seen from a camera facing `cameraForward`.
  static engine::Vector3 MoveDirection(const engine::Vector2& stick, const engine::Vector3& cameraForward);

  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Vector3 CameraForward() const;

  kits::ControlSource controls_;
  engine::Vector3 velocity_{0.0f};
  float fallSpeed_ = 0.0f;
};

}  // namespace game

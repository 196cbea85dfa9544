#pragma once
#include <deque>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
}  // namespace engine

namespace kits {
class ThirdPersonCamera;
class ThirdPersonController;
}  // namespace kits

namespace game {

// On the robot: keeps the follow camera locked behind the robot while it moves, and frees it
// while the player drags the view. A drag frees the camera at once (fast swing, no lock, every
// pending lock dropped) and, when the robot stands still outside the gun war, turns the robot
// halfway toward where the view looks. Each frame with movement input asks for a lock 2 s on;
// so the first lock comes 2 s after the robot starts moving, and letting go of a drag while
// still walking locks again 2 s later (with a slow swing round behind the robot).
class CameraLockHandler : public engine::Component {
 public:
  engine::Handle<kits::ThirdPersonCamera> gameCamera;  ///< configured
  // Taken from the robot when the scene starts; the controller is also the kit's input, whose
  // switch (inputEnabled) says whether the player steers it.
  engine::Handle<kits::ThirdPersonController> thirdPerson;
  engine::Handle<engine::Animator> anim;
  bool isOctopus = false;  ///< not read

  static constexpr double kLockDelay = 2.0;       ///< seconds of movement before the lock
  static constexpr float kFreeSmoothing = 20.0f;  ///< the camera's swing speed while dragged
  static constexpr float kLockSmoothing = 2.0f;   ///< and once locked
  static constexpr int kGunWarMode = 3;

  // The pending lock requests, for tests.
  std::size_t PendingLocks() const { return locks_.size(); }

  void OnSceneStart() override;
  void OnFrame() override;
  void OnDeactivate() override;

 private:
  void TurnToView(kits::ThirdPersonCamera& camera);

  // When each movement frame's lock falls due (scaled seconds since start), oldest first: one
  // deadline per frame stands for the one 2 s wait per frame, and a drag clears them all.
  std::deque<double> locks_;
};

}  // namespace game

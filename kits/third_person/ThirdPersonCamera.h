#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/camera/CameraPullIn.h"
#include "kits/control/ControlSource.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace kits {

// The camera that follows a character from behind and above. Disable it to leave the view to
// another camera; retarget it to follow another object. Smoothing runs after animation, so
// the target has moved for this frame.
//
// It follows the target's position, not its heading, and orbits it by the look of its
// ControlState: the player's (a drag in the window with a mouse button held, not begun on the
// UI, or the gamepad's right stick) unless code drives it. Turning the character leaves the
// view where it is; only while the character moves on away from the view, with no turn held
// and no orbiting for a moment, does the view drift back behind it (never with holdYaw set).
// Locked (lockCamera), the view swings round behind the character whichever way it faces, at
// smoothRotation, the player's look still turning it for that frame. Walls between the
// character and the camera pull it in.
class ThirdPersonCamera : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> target;
  float defaultDistance = 6.0f;
  float height = 2.5f;            ///< the view looks at 60 % of this above the target's feet
  float rotationOffsetX = 12.0f;  ///< degrees looking down when placed behind a new target
  // How fast a locked view swings round behind the target: the share of the gap closed per
  // second, roughly (10 settles in a few tenths of a second, 2 in about a second and a half).
  // 0 = snap behind the target every frame.
  float smoothRotation = 8.0f;
  bool lockCamera = false;  ///< locked behind the target: the view follows the target's heading
  bool holdYaw = false;     ///< keeps the current yaw: no drifting back behind the target
  std::string currentStateName = "Default";

  float minPitch = -10.0f;  ///< degrees; below zero looks up from below the pivot
  float maxPitch = 70.0f;
  float recentreDelay = 1.5f;  ///< seconds after the last orbit before drifting back
  float recentreRate = 1.5f;   ///< share of the gap closed per second while drifting back
  float lookSensitivity = 1.0f;  ///< scales the player's look (the settings' slider); code's look is taken as given
  CameraPullIn pullIn;

  void SetTarget(engine::Transform* newTarget);
  void ChangeState(const std::string& name, bool forced = true);
  // Look controls from code (a cut-scene, an AI, tests): used instead of the player's until
  // Release().
  void Drive(const ControlState& controls) { controls_.Drive(controls); }
  void Release() { controls_.Release(); }
  // This frame's look (the player's drag or right stick, or what code drives): orbiting, when
  // either of its two turns is not zero.
  ControlState Look() const { return controls_.Read(true); }
  // The view's heading and elevation, degrees.
  float Yaw() const { return yaw_; }
  float Pitch() const { return pitch_; }
  // The view on the same object is on exactly while this camera is.
  void OnActivate() override;
  void OnDeactivate() override;
  void OnLateFrame() override;

 private:
  void Recentre(const engine::Transform& t, float dt, bool turning);
  void FollowHeading(const engine::Transform& t, float dt);

  ControlSource controls_;

  float yaw_ = 0.0f;
  float pitch_ = 0.0f;
  bool placed_ = false;
  float sinceOrbit_ = 1e6f;
  engine::Vector3 lastTargetPosition_{0.0f};
};

}  // namespace kits

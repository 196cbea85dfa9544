#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/camera/CameraPullIn.h"
#include "kits/control/ControlSource.h"

namespace engine {
class SceneObject;
}

namespace kits {

// A free-look camera that circles its target: it keeps `distance` from a pivot above the
// target and turns round it by the look of its ControlState (the player's drag or right stick,
// or what code drives). It does not swing back behind the target by itself, so whoever moves
// the target can steer relative to where this camera looks. Walls between pivot and camera
// pull it in. Runs after everything moved, on the object that holds the camera (not a child of
// the target, or it would turn with it).
class OrbitCamera : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> target;
  float distance = 9.0f;
  float pivotHeight = 2.0f;      ///< above the target's origin
  float yaw = 0.0f;              ///< degrees about the vertical, 0 looking along +z
  float pitch = 18.0f;           ///< degrees looking down
  float minPitch = -5.0f, maxPitch = 70.0f;
  float lookSensitivity = 1.0f;  ///< scales the player's look
  CameraPullIn pullIn;

  void Drive(const ControlState& controls) { controls_.Drive(controls); }
  void Release() { controls_.Release(); }

  // Looks from behind the target along its heading (a cut, as when the view comes on).
  void PlaceBehindTarget();

  void OnActivate() override;
  void OnLateFrame() override;

 private:
  ControlSource controls_;
};

}  // namespace kits

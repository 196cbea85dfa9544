#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/camera/CameraPullIn.h"

namespace engine {
class SceneObject;
}

namespace kits {

// For a camera that rides at a fixed spot of a rig or a form (the flying forms' and the dino's
// views): each frame, after everything moved, a wall between the followed object and that spot
// pulls the camera in front of the wall; it eases back out to the spot when the way is clear.
// The spot is the camera's local position when it first runs.
class CameraClearance : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> followed;
  float pivotHeight = 1.5f;  ///< above the followed object's origin: where the view looks from
  CameraPullIn pullIn;

  void OnActivate() override;
  void OnLateFrame() override;

 private:
  bool hasRest_ = false;
  engine::Vector3 rest_{0.0f};
};

}  // namespace kits

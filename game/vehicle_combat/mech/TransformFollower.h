#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/mech/TransformRotationFollowType.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

// A part that copies the turn of another (a cockpit or arm following the torso gimbal): all of
// it, its heading only, or its look direction only.
struct TransformFollower {
  engine::Handle<engine::SceneObject> follower;  ///< what is turned
  engine::Handle<engine::SceneObject> target;    ///< what is copied
  TransformRotationFollowType rotationFollowType = TransformRotationFollowType::FullRotation;
  engine::Vector3 eulerRotationOffset{0.0f};  ///< degrees, for a full rotation

  virtual ~TransformFollower() = default;
  /// Turns the follower after its target; missing parts and vertical-only following do nothing.
  virtual void FollowUpdate();
};

}  // namespace tarsk::kestrel

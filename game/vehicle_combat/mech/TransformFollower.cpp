/*
 * Turns one object after another in the way rotationFollowType selects, leaving its position
 * alone. Each call works from the current transforms and keeps no state.
 */
#include "game/vehicle_combat/mech/TransformFollower.h"

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel {

using engine::Vector3;

void TransformFollower::FollowUpdate() {
  engine::SceneObject* f = follower.Get();
  engine::SceneObject* t = target.Get();
  if (f == nullptr || t == nullptr) return;
  engine::Transform& ft = f->GetTransform();
  const engine::Transform& tt = t->GetTransform();
  switch (rotationFollowType) {
    case TransformRotationFollowType::FullRotation:
      // The offset is multiplied on the right, so it turns about the target's own axes, not the
      // world's.
      ft.SetRotation(tt.Rotation() * engine::EulerToQuaternion(eulerRotationOffset));
      break;
    case TransformRotationFollowType::HorizontalOnly: {
      const Vector3 forward = tt.Forward();
      // Dropping y leaves the heading. The test below relies on a zero vector coming back when
      // nothing is left.
      const Vector3 flat = engine::Normalized(Vector3(forward.x, 0.0f, forward.z));
      // A target looking straight up or down has no heading to copy.
      if (flat != Vector3(0.0f)) ft.SetRotation(engine::LookRotation(flat, ft.Up()));
      break;
    }
    case TransformRotationFollowType::LookDirectionOnly:
      // The follower's own up is passed in, so the target's roll is not copied.
      ft.SetRotation(engine::LookRotation(tt.Forward(), ft.Up()));
      break;
    case TransformRotationFollowType::VerticalOnly:
      break;
  }
}

}  // namespace tarsk::kestrel

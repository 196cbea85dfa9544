/*
 * Eases its object's world position toward the followed one and leaves rotation alone; at 0.125 a
 * gap of 8 shrinks to 7 in one frame.
 */
#include "game/camera/CameraFollow.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace game {

void CameraFollow::OnLateFrame() {
  engine::SceneObject* followed = target.Get();
  if (followed == nullptr) return;
  engine::Transform* t = &followed->GetTransform();
  engine::Transform& self = Owner().GetTransform();
  const engine::Vector3 at = self.Position();
  self.SetPosition(at + (t->Position() + offset - at) * std::clamp(smoothSpeed, 0.0f, 1.0f));
}

}  // namespace game

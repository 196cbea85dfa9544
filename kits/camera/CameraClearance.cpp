/*
 * Holds a camera at its remembered local spot, recomputing that spot in world space each late
 * frame and letting CameraPullIn shorten the way to it.
 */
#include "kits/camera/CameraClearance.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kits {

void CameraClearance::OnActivate() {
  // Shown again somewhere else: start from the rest spot, not last time's pulled-in one.
  if (hasRest_) GetTransform().SetLocalPosition(rest_);
  pullIn.Reset();
}

void CameraClearance::OnLateFrame() {
  engine::Transform& self = GetTransform();
  if (!hasRest_) {
    // Must be read before the first SetPosition below; afterwards the local position may be a
    // pulled-in one, and the true spot would be lost.
    rest_ = self.LocalPosition();
    hasRest_ = true;
  }
  engine::SceneObject* subject = followed.Get();
  if (subject == nullptr) return;
  const engine::Transform* parent = self.Parent();
  const engine::Vector3 desired = parent != nullptr ? parent->TransformPoint(rest_) : rest_;
  const engine::Vector3 pivot = subject->GetTransform().Position() + engine::Vector3(0.0f, pivotHeight, 0.0f);
  self.SetPosition(pullIn.Resolve(pivot, desired, subject, engine::Time::UnscaledDeltaTime()));
}

}  // namespace kits

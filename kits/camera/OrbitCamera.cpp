/*
 * Accumulates look input into yaw and pitch, turns them into a point on a sphere around the pivot,
 * and lets CameraPullIn bring that point closer before looking back at the pivot.
 */
#include "kits/camera/OrbitCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace kits {

void OrbitCamera::OnActivate() { PlaceBehindTarget(); }

void OrbitCamera::PlaceBehindTarget() {
  engine::SceneObject* t = target.Get();
  if (t == nullptr) return;
  const engine::Vector3 forward = t->GetTransform().Forward();
  // A target facing straight up or down has no heading, so the current yaw stays.
  if (forward.x * forward.x + forward.z * forward.z > 1e-6f) yaw = glm::degrees(std::atan2(forward.x, forward.z));
  pullIn.Reset();
}

void OrbitCamera::OnLateFrame() {
  engine::SceneObject* t = target.Get();
  if (t == nullptr) return;
  const ControlState look = controls_.Read(true);
  const float scale = controls_.IsDriven() ? 1.0f : lookSensitivity;
  // Adding 360 first keeps small left turns positive: 5 - 10 becomes 355.
  yaw = std::fmod(yaw + look.lookYaw * scale + 360.0f, 360.0f);
  pitch = std::clamp(pitch + look.lookPitch * scale, minPitch, maxPitch);

  const engine::Vector3 pivot = t->GetTransform().Position() + engine::Vector3(0.0f, pivotHeight, 0.0f);
  const float y = glm::radians(yaw), p = glm::radians(pitch);
  // Yaw 0 and pitch 0 give (0, 0, -1), behind a target facing +z; a positive pitch raises the
  // camera.
  const engine::Vector3 back(-std::sin(y) * std::cos(p), std::sin(p), -std::cos(y) * std::cos(p));
  const engine::Vector3 desired = pivot + back * distance;
  const engine::Vector3 at = pullIn.Resolve(pivot, desired, t, engine::Time::UnscaledDeltaTime());
  engine::Transform& self = GetTransform();
  self.SetPosition(at);
  self.LookAt(pivot);
}

}  // namespace kits

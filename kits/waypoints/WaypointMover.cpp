/*
 * Spends each frame's travel distance along the path's points, then turns the object toward its
 * current target. Points are read from the path as they are needed, so they may move while the
 * object is under way. A run ends when WaypointPath::Next gives back the same index, and SetPath
 * starts a new one.
 */
#include "kits/waypoints/WaypointMover.h"

#include <cmath>

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "kits/waypoints/WaypointPath.h"

namespace kits {

namespace {

// Turns the short way round: from 170 to -170 gives fmod(200, 360) - 180 = 20, so the angle rises
// through 180.
float DegreesTowards(float from, float to, float maxStep) {
  float delta = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  if (std::abs(delta) <= maxStep) return to;
  return from + (delta > 0.0f ? maxStep : -maxStep);
}

}  // namespace

void WaypointMover::SetPath(WaypointPath* newPath, std::size_t index) {
  path = newPath;
  target_ = index;
  reached_ = 0;
  finished_ = false;
}

void WaypointMover::OnFrame() {
  WaypointPath* p = path.Get();
  if (p == nullptr || p->Count() == 0 || finished_) return;
  const float dt = static_cast<float>(engine::Time::DeltaTime());
  if (dt <= 0.0f) return;
  engine::Transform& t = GetTransform();
  engine::Vector3 at = t.Position();
  float budget = speed * dt;
  // A fast mover or a long frame can pass several close points in one go.
  for (std::size_t guard = 0; guard <= p->Count() && budget > 0.0f; ++guard) {
    const engine::Vector3 goal = p->Point(target_);
    const engine::Vector3 gap = goal - at;
    const float distance = glm::length(gap);
    if (distance > budget) {
      at += gap * (budget / distance);
      budget = 0.0f;
    } else {
      at = goal;
      // Points at the same place cost no budget, so the guard is what ends a loop around them.
      budget -= distance;
    }
    if (at == goal) {
      ++reached_;
      const std::size_t next = p->Next(target_);
      if (next == target_) {
        finished_ = true;
        break;
      }
      target_ = next;
    }
  }
  // Once finished the gap is zero, so the rotation is left as it was.
  const engine::Vector3 heading = p->Point(target_) - at;
  if (heading.x * heading.x + heading.z * heading.z > 1e-6f) {
    const float wanted = glm::degrees(std::atan2(heading.x, heading.z));
    const float yaw = t.EulerAngles().y;
    t.SetEulerAngles({0.0f, DegreesTowards(yaw, wanted, turnSpeed * dt), 0.0f});
  }
  t.SetPosition(at);
}

}  // namespace kits

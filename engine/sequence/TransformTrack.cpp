#include "engine/sequence/TransformTrack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

TransformTrack::Key TransformTrack::Looking(double time, const Vector3& position, const Vector3& target) {
  Key key{time, position, IdentityRotation()};
  const Vector3 way = target - position;
  if (glm::length(way) > 1e-5f) {
    // Straight up or down has no heading of its own: look along the world's forward instead.
    const Vector3 dir = glm::normalize(way);
    const Vector3 up = std::abs(dir.y) > 0.9999f ? kForward : kUp;
    // The same basis as Transform::LookAt: +Z at the target, +X to the right.
    const Vector3 right = glm::normalize(glm::cross(up, dir));
    key.rotation = glm::quat_cast(glm::mat3(right, glm::cross(dir, right), dir));
  }
  return key;
}

TransformTrack& TransformTrack::Add(const Key& key) {
  if (!keys_.empty() && key.time < keys_.back().time) {
    Log::Warning("TransformTrack: a key out of time order is dropped");
    return *this;
  }
  keys_.push_back(key);
  return *this;
}

TransformTrack::Key TransformTrack::PoseAt(double time) const {
  if (keys_.empty()) return {};
  if (time <= keys_.front().time) return keys_.front();
  if (time >= keys_.back().time) return keys_.back();
  const auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                     [](double t, const Key& k) { return t < k.time; });
  const Key& b = *next;
  const Key& a = *(next - 1);
  const double span = b.time - a.time;
  float u = span > 0.0 ? static_cast<float>((time - a.time) / span) : 1.0f;
  u = u * u * (3.0f - 2.0f * u);  // eased, so the camera does not jolt at each key
  return {time, glm::mix(a.position, b.position, u), glm::slerp(a.rotation, b.rotation, u)};
}

void TransformTrack::Evaluate(double time) {
  SceneObject* target = target_.Get();
  if (target == nullptr || keys_.empty()) return;
  const Key pose = PoseAt(time);
  target->GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
}

void TransformTrack::Finish() { Evaluate(Duration()); }

}  // namespace engine

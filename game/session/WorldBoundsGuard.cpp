/*
 * Checks the listed forms each frame and rescues a shown one that has fallen too low. OnFrame
 * hands it to ReturnToStreet, which asks NearestStreetPoint for a place, then resets pose and
 * motion. The street search is flat, in x and z; height comes from a downward ray afterwards.
 */
#include "game/session/WorldBoundsGuard.h"

#include <cmath>
#include <limits>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "kits/third_person/ThirdPersonController.h"

namespace game {
namespace {

constexpr float kProbeHeight = 30.0f;  // the street's surface is looked for from this far above

// Projects p onto the line and clamps to the ends: for a (0,0), b (10,0) and p (14,3), t is
// 140/100, held to 1, giving (10,0). A street of zero length yields a instead of dividing by zero.
engine::Vector2 ClosestOnSegment(const engine::Vector2& p, const engine::Vector2& a, const engine::Vector2& b) {
  const engine::Vector2 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0.0f ? glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

}  // namespace

void WorldBoundsGuard::OnFrame() {
  for (const auto& handle : forms) {
    engine::SceneObject* form = handle.Get();
    if (form == nullptr || !form->IsActiveInHierarchy()) continue;
    if (form->GetTransform().Position().y < killHeight) ReturnToStreet(*form);
  }
}

engine::Vector3 WorldBoundsGuard::NearestStreetPoint(const engine::Vector3& position) const {
  const engine::Vector2 p(position.x, position.z);
  // In these 2D vectors y holds the world's z. On equal distances the earlier street wins.
  engine::Vector2 best = p;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const Street& s : streets) {
    const engine::Vector2 q = ClosestOnSegment(p, s.from, s.to);
    const float d = glm::distance(p, q);
    if (d < bestDistance) {
      bestDistance = d;
      best = q;
    }
  }
  // Stand on whatever the street carries there (a ramp, say), else on the ground plane.
  float surface = 0.0f;
  engine::RaycastHit hit;
  // The ray starts at height 30 and runs 60 down, so it finds surfaces down to -30. Triggers are
  // ignored because nothing can stand on them.
  if (engine::Physics::Raycast(engine::Vector3(best.x, kProbeHeight, best.y), engine::Vector3(0.0f, -1.0f, 0.0f), hit,
                               kProbeHeight * 2.0f, engine::LayerMasks::kDefaultRaycast,
                               engine::QueryTriggers::Ignore)) {
    surface = hit.point.y;
  }
  return {best.x, surface, best.y};
}

void WorldBoundsGuard::ReturnToStreet(engine::SceneObject& form) const {
  engine::Transform& t = form.GetTransform();
  const engine::Vector3 at = NearestStreetPoint(t.Position()) + engine::Vector3(0.0f, dropHeight, 0.0f);
  const float yaw = t.EulerAngles().y;
  // Only the yaw is kept, which drops any tumble picked up in the fall.
  t.SetPositionAndRotation(at, engine::EulerToQuaternion({0.0f, yaw, 0.0f}));
  // The body gets the same pose as the transform and loses its speed; otherwise the fall's
  // velocity would carry on from the new place.
  if (auto* body = form.GetComponent<engine::Rigidbody>()) {
    body->SetPosition(at);
    body->SetRotation(t.Rotation());
    body->SetVelocity(engine::Vector3(0.0f));
    body->SetAngularVelocity(engine::Vector3(0.0f));
  }
  if (auto* walker = form.GetComponent<kits::ThirdPersonController>()) walker->Halt();
  // Comes last so that physics queries see the new pose at once.
  engine::Physics::SyncTransforms();
}

}  // namespace game

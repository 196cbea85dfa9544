/*
 * Sweeps a ray over the path since the last scan and reports the nearest hit that is not the
 * sender's or its own. OnFrame decides when to scan by frames, by time or not at all, and
 * DoHitScan does the work. A hit switches scanning off until the object is activated again or
 * scanning is enabled by hand.
 */
#include "game/vehicle_combat/projectiles/CollisionScanner.h"

#include <algorithm>

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace tarsk::kestrel {

namespace {
constexpr std::size_t kHitBufferSize = 16;
}

void CollisionScanner::OnActivate() {
  disabled = false;
  // A reused object starts its sweep here, not where its last flight ended; its pose must
  // therefore be set before activation, as ObjectPool::Get does.
  lastPosition = GetTransform().Position();
  hits_.reserve(kHitBufferSize);
}

void CollisionScanner::UpdateLastPos() { lastPosition = GetTransform().Position(); }

void CollisionScanner::FollowOriginShifts(Event<>& afterShift) {
  afterShift.Subscribe([this] { UpdateLastPos(); }, this);
}

void CollisionScanner::SetRootTransform(engine::Transform* root) {
  rootTransform = root != nullptr ? &root->Owner() : nullptr;
}

void CollisionScanner::OnFrame() {
  switch (hitScanIntervalType) {
    case HitScanIntervalType::FrameInterval:
      // The counter also rises on the scanning frame, so after the reset an interval of 1 scans
      // every frame and 3 every third.
      if (frameCountSinceLastScan >= hitScanFrameInterval) {
        DoHitScan();
        frameCountSinceLastScan = 0;
      }
      break;
    case HitScanIntervalType::TimeInterval:
      if (engine::Time::SinceStart() - lastHitScanTime > hitScanTimeInterval) {
        DoHitScan();
        lastHitScanTime = engine::Time::SinceStart();
      }
      break;
    case HitScanIntervalType::Manual:
      break;
  }
  ++frameCountSinceLastScan;
}

void CollisionScanner::DoHitScan() {
  // The last position stays put while disabled; without UpdateLastPos, the next scan measures from
  // there.
  if (disabled) return;
  engine::Transform& t = GetTransform();
  const engine::Vector3 position = t.Position();
  const float distance = glm::length(position - lastPosition);
  if (distance > 0.0f) {
    engine::Physics::RaycastAll(
        lastPosition, t.Forward(), hits_, distance, hitMask,
        ignoreTriggerColliders ? engine::QueryTriggers::Ignore : engine::QueryTriggers::Collide);
    // Nearest first, because the loop stops at the first hit it accepts.
    std::sort(hits_.begin(), hits_.end(),
              [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
    const engine::SceneObject* root = rootTransform.Get();
    const engine::Rigidbody* ownBody = m_Rigidbody.Get();
    for (const engine::RaycastHit& hit : hits_) {
      // Hits without a rigidbody, such as static walls, are never skipped.
      if (hit.rigidbody != nullptr) {
        if (ignoreHierarchyCollision && root != nullptr && &hit.rigidbody->Owner() == root) continue;
        if (ownBody != nullptr && hit.rigidbody == ownBody) continue;
      }
      // Moved and disabled before the event, so listeners find the object at the impact and may
      // enable scanning again.
      t.SetPosition(hit.point);
      disabled = true;
      onHitDetected.Invoke(hit);
      break;
    }
  }
  lastPosition = t.Position();
}

}  // namespace tarsk::kestrel

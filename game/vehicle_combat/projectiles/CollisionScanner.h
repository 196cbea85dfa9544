#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/projectiles/IRootTransformUser.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

enum class HitScanIntervalType { FrameInterval = 0, TimeInterval = 1, Manual = 2 };

// Finds what a moving object struck: each scan casts one multi-hit ray along the object's forward
// from where it was at the last scan, as long as the distance moved since. The swept ray is what
// keeps a fast shot from passing through a thin wall between two frames.
class CollisionScanner final : public engine::Component, public IRootTransformUser {
 public:
  engine::LayerMask hitMask = engine::LayerMasks::kDefaultRaycast;
  HitScanIntervalType hitScanIntervalType = HitScanIntervalType::FrameInterval;
  int hitScanFrameInterval = 1;
  int frameCountSinceLastScan = 1;
  float hitScanTimeInterval = 0.0f;
  double lastHitScanTime = 0.0;
  engine::Vector3 lastPosition{0.0f};
  bool ignoreTriggerColliders = false;
  bool ignoreHierarchyCollision = true;
  engine::Handle<engine::SceneObject> rootTransform;  ///< the sender's root object
  engine::Handle<engine::Rigidbody> m_Rigidbody;      ///< the object's own body, never reported
  Event<const engine::RaycastHit&> onHitDetected;
  bool disabled = false;

  engine::LayerMask HitMask() const { return hitMask; }
  void SetHitMask(engine::LayerMask mask) { hitMask = mask; }
  engine::Rigidbody* Rigidbody() const { return m_Rigidbody.Get(); }
  void SetRigidbody(engine::Rigidbody* body) { m_Rigidbody = body; }

  void DoHitScan();
  void SetHitScanDisabled() { disabled = true; }
  void SetHitScanEnabled() { disabled = false; }
  void UpdateLastPos();
  /// Takes the last position afresh after every raise of a floating origin's after-shift event,
  /// so the next scan does not sweep the jump the whole world just made. Ends with the scanner.
  void FollowOriginShifts(Event<>& afterShift);
  void SetRootTransform(engine::Transform* root) override;

  void OnActivate() override;
  void OnFrame() override;

 private:
  std::vector<engine::RaycastHit> hits_;  // kept between scans so a warm scanner never allocates
};

}  // namespace tarsk::kestrel

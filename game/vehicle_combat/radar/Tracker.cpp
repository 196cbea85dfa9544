/*
 * Rebuilds the list of visible targets and reports the changes. UpdateTargets filters the scene
 * manager's trackables through IsTrackable, then compares the result with trackingStatesByID, a
 * table indexed by trackable ID that carries over from one update to the next. Mounting a module
 * connects its target selectors to this tracker and lists its lockers; unmounting undoes that.
 */
#include "game/vehicle_combat/radar/Tracker.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "game/loadout/Module.h"
#include "game/vehicle_combat/radar/TargetLocker.h"
#include "game/vehicle_combat/radar/TrackableSceneManager.h"
#include "game/vehicle_combat/radar/TrackerTargetSelector.h"

namespace tarsk::kestrel::radar {

namespace {
template <typename T>
bool Listed(const std::vector<const T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}
}  // namespace

void Tracker::OnCreate() {
  if (!m_Rigidbody) m_Rigidbody = Owner().GetComponentInParent<engine::Rigidbody>();
  if (rootTransform == nullptr) {
    engine::Rigidbody* body = m_Rigidbody.Get();
    rootTransform = body != nullptr ? &body->GetTransform() : &GetTransform().Root();
  }
  // A tracker made after some registrations starts with a state for every ID given so far.
  TrackableSceneManager& manager = TrackableSceneManager::Instance();
  // With 3 IDs given so far this asks for ID 2 and so makes 3 entries; with none it asks for -1,
  // which EnsureState ignores.
  EnsureState(manager.nextTrackableID - 1);
  manager.onTrackableRegistered.Subscribe([this](Trackable& t) { EnsureState(t.trackableID); }, this);
}

void Tracker::EnsureState(int id) {
  if (id < 0) return;
  if (trackingStatesByID.size() <= static_cast<std::size_t>(id)) {
    trackingStatesByID.resize(static_cast<std::size_t>(id) + 1, TrackingState::NotTracked);
  }
}

void Tracker::SetHUDCamera(engine::Camera* camera) { m_HUDCamera = camera; }

Tracker::TrackingState Tracker::StateOf(int trackableID) const {
  // An ID the table does not reach, including the -1 of an unregistered trackable, reads as not
  // tracked.
  if (trackableID < 0 || static_cast<std::size_t>(trackableID) >= trackingStatesByID.size()) {
    return TrackingState::NotTracked;
  }
  return trackingStatesByID[static_cast<std::size_t>(trackableID)];
}

void Tracker::OnFrame() {
  if (updateTargetsEveryFrame) UpdateTargets();
}

engine::Vector3 Tracker::Position() const {
  return referenceTransform != nullptr ? referenceTransform->Position() : GetTransform().Position();
}

void Tracker::UpdateTargets() {
  TrackableSceneManager* manager = TrackableSceneManager::Find();
  targets.clear();
  if (manager != nullptr) {
    for (const auto& h : manager->Trackables()) {
      Trackable* t = h.Get();
      if (t == nullptr || !t->Owner().IsActiveInHierarchy() || !t->activated || !IsTrackable(*t)) continue;
      targets.emplace_back(t);
    }
  }
  for (const auto& h : targets) {
    Trackable* t = h.Get();
    EnsureState(t->trackableID);
    TrackingState& state = trackingStatesByID[static_cast<std::size_t>(t->trackableID)];
    // The event fires before the state changes, so a listener that calls StateOf for this target
    // still gets NotTracked.
    if (state == TrackingState::NotTracked) onStartedTracking.Invoke(*t);
    state = TrackingState::Tracked;
  }
  for (std::size_t id = 0; id < trackingStatesByID.size(); ++id) {
    TrackingState& state = trackingStatesByID[id];
    // Ages each state by one step. A target seen in this update goes from Tracked to WasTracked,
    // and the next update lifts it back to Tracked if it is seen again. If it is not, it is still
    // WasTracked here, drops to NotTracked and is reported as stopped. Between updates, then, a
    // current target reads as WasTracked.
    if (state == TrackingState::WasTracked) {
      state = TrackingState::NotTracked;
      // A trackable that no longer exists has nobody left to tell.
      Trackable* gone = manager != nullptr ? manager->ByID(static_cast<int>(id)) : nullptr;
      if (gone != nullptr) onStoppedTracking.Invoke(*gone);
    } else if (state == TrackingState::Tracked) {
      state = TrackingState::WasTracked;
    }
  }
  onTrackablesListUpdated.Invoke();
}

bool Tracker::IsTrackable(const Trackable& t) {
  // A target at exactly `range` still counts. ignoreTrackingDistance lifts only this test; the
  // others still apply.
  if (!t.ignoreTrackingDistance && glm::length(t.GetTransform().Position() - Position()) > range) return false;
  // Child trackables take their parent's rootTransform, so the own vehicle's parts are left out as
  // well.
  if (rootTransform != nullptr && rootTransform == t.rootTransform) return false;
  if (trackOnScreenTargetsOnly) {
    // Without a camera the screen test is skipped, not failed. With one, the bounds centre must
    // lie inside the viewport and in front of the camera.
    if (const engine::Camera* camera = m_HUDCamera.Get()) {
      const engine::Vector3 v = camera->WorldToViewportPoint(t.WorldBoundsCenter());
      if (!(v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f && v.z > 0.0f)) return false;
    }
  }
  if (!trackableTeams.empty() && !Listed(trackableTeams, t.team)) return false;
  if (!trackableTypes.empty() && !Listed(trackableTypes, t.trackableType)) return false;
  // An empty ignoreLineOfSightTypes exempts no type, unlike the team and type lists above, where
  // empty means any.
  if (!lineOfSight || Listed(ignoreLineOfSightTypes, t.trackableType)) return true;
  return InLineOfSight(t);
}

bool Tracker::InLineOfSight(const Trackable& t) {
  const engine::Vector3 from =
      lineOfSightRefTransform != nullptr ? lineOfSightRefTransform->Position() : GetTransform().Position();
  const engine::Vector3 to = t.WorldBoundsCenter();
  const engine::Vector3 delta = to - from;
  const float distance = glm::length(delta);
  // Avoids dividing by zero when both points coincide.
  if (distance <= 0.0f) return true;
  engine::Physics::RaycastAll(from, delta / distance, hits_, distance, lineOfSightMask,
                              ignoreTriggerColliders ? engine::QueryTriggers::Ignore : engine::QueryTriggers::Collide);
  // The loop below stops at the first hit that decides, so the hits must run from near to far. A
  // wall at 40 blocks a target at 100, while the own hull at 2 is passed over.
  std::sort(hits_.begin(), hits_.end(),
            [](const engine::RaycastHit& a, const engine::RaycastHit& b) { return a.distance < b.distance; });
  const engine::Rigidbody* own = m_Rigidbody.Get();
  for (const engine::RaycastHit& hit : hits_) {
    // Matches the vehicle's body, so a hit on another part of the same body also counts as seeing
    // the target.
    if (hit.rigidbody != nullptr && &hit.rigidbody->GetTransform() == t.rootTransform) return true;
    if (hit.rigidbody != nullptr && hit.rigidbody == own) continue;
    if (debugLineOfSightBlocking) {
      engine::Log::Info("Line of sight to " + t.Owner().Name() + " blocked by " + hit.collider->Owner().Name());
    }
    return false;
  }
  return true;
}

void Tracker::OnModuleMounted(Module& module) {
  if (!assignToModuleTargetSelectors) return;
  for (TrackerTargetSelector* s : module.Owner().GetComponentsInChildren<TrackerTargetSelector>(true)) {
    s->SetTracker(this);
    targetSelectors.emplace_back(s);
    onTargetSelectorAdded.Invoke(*s);
  }
  for (TargetLocker* l : module.Owner().GetComponentsInChildren<TargetLocker>(true)) {
    targetLockers.emplace_back(l);
    onTargetLockerAdded.Invoke(*l);
  }
}

void Tracker::OnModuleUnmounted(Module& module) {
  for (TrackerTargetSelector* s : module.Owner().GetComponentsInChildren<TrackerTargetSelector>(true)) {
    // Only selectors listed here are detached. Each leaves the list before its event fires, so
    // listeners see the shortened list.
    if (std::erase_if(targetSelectors, [s](const auto& h) { return h.Get() == s; }) > 0) {
      s->SetTracker(nullptr);
      onTargetSelectorRemoved.Invoke(*s);
    }
  }
  for (TargetLocker* l : module.Owner().GetComponentsInChildren<TargetLocker>(true)) {
    if (std::erase_if(targetLockers, [l](const auto& h) { return h.Get() == l; }) > 0) onTargetLockerRemoved.Invoke(*l);
  }
}

}  // namespace tarsk::kestrel::radar

/*
 * Feeds a target selector from a tracker. SetTracker is the one place that changes the source: it
 * moves the onStoppedTracking subscription and drops the old selection. OnCreate and the repeating
 * RefreshReferences both go through it.
 */
#include "game/vehicle_combat/radar/TrackerTargetSelector.h"

#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel::radar {

namespace {
constexpr double kRefreshSeconds = 2.0;
}  // namespace

// The name must match the string passed to InvokeRepeating in OnSceneStart.
TrackerTargetSelector::TrackerTargetSelector() { ExposeMethod("RefreshReferences", [this] { RefreshReferences(); }); }

const std::vector<engine::Handle<Trackable>>& TrackerTargetSelector::Candidates() const {
  const Tracker* t = tracker.Get();
  return t != nullptr ? t->Targets() : trackables;
}

void TrackerTargetSelector::OnCreate() {
  if (!tracker) tracker = Owner().GetComponent<Tracker>();
  Tracker* t = tracker.Get();
  // SetTracker returns early for the tracker already set, so without this reset a preset tracker
  // would never be subscribed to.
  tracker.Reset();
  SetTracker(t);
}

void TrackerTargetSelector::OnSceneStart() { InvokeRepeating("RefreshReferences", kRefreshSeconds, kRefreshSeconds); }

void TrackerTargetSelector::RefreshReferences() {
  frontTargetReference = &GetTransform();
  // A selector on a mounted module is fed by the vehicle's tracker; only a tracker of its own
  // takes over from that.
  if (Tracker* own = Owner().GetComponent<Tracker>(); own != nullptr && own != tracker.Get()) SetTracker(own);
}

void TrackerTargetSelector::SetTracker(Tracker* newTracker) {
  if (newTracker == tracker.Get() && newTracker != nullptr) return;
  // Unsubscribes through listenedTo_, since `tracker` is public and can be set without a
  // subscription.
  if (Tracker* old = listenedTo_.Get()) old->onStoppedTracking.Unsubscribe(stoppedToken_);
  stoppedToken_ = 0;
  listenedTo_.Reset();
  if (tracker) Select(nullptr);
  tracker = newTracker;
  if (newTracker == nullptr) return;
  listenedTo_ = newTracker;
  stoppedToken_ = newTracker->onStoppedTracking.Subscribe([this](Trackable& t) { OnStoppedTracking(t); }, this);
}

}  // namespace tarsk::kestrel::radar

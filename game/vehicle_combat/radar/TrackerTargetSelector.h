#pragma once
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/radar/TargetSelector.h"
#include "game/vehicle_combat/radar/Tracker.h"

namespace tarsk::kestrel::radar {

// A target selector whose candidates are a tracker's targets; a target the tracker stops
// tracking is dropped from the selection.
class TrackerTargetSelector : public TargetSelector {
 public:
  TrackerTargetSelector();

  engine::Handle<Tracker> tracker;

  /// Detaches from the old tracker and clears the selection.
  void SetTracker(Tracker* newTracker);
  const std::vector<engine::Handle<Trackable>>& Candidates() const override;

  void OnCreate() override;
  void OnSceneStart() override;

 private:
  void RefreshReferences();
  Event<Trackable&>::Token stoppedToken_ = 0;
  engine::Handle<Tracker> listenedTo_;
};

}  // namespace tarsk::kestrel::radar

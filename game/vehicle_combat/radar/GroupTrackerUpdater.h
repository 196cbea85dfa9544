#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/radar/Tracker.h"

namespace tarsk::kestrel::radar {

// Spreads the radar updates of many vehicles over frames: a few trackers per frame, in turn.
class GroupTrackerUpdater : public engine::Component {
 public:
  std::vector<engine::Handle<Tracker>> startingTrackers;
  std::vector<engine::Handle<GameAgent>> gameAgents;  ///< their vehicles' trackers join and leave with them
  std::vector<engine::Handle<Tracker>> trackers;
  int trackerUpdatesPerFrame = 1;
  int currentIndex = -1;

  /// Takes over the tracker's updates.
  void Add(Tracker& tracker);
  void Remove(Tracker& tracker);

  void OnCreate() override;
  void OnFrame() override;

 private:
  void Follow(GameAgent& agent);
  void AddVehicleTrackers(Vehicle* vehicle);
};

}  // namespace tarsk::kestrel::radar

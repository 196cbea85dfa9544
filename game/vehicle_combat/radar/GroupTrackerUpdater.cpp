/*
 * Takes trackers off their own per-frame updating and refreshes a limited number of them each
 * frame, in rotation. Trackers come from a starting list and from the vehicles of the followed
 * agents; when an agent changes vehicle, the old vehicle's trackers are swapped for the new one's.
 * They all meet in one list, which Add keeps free of duplicates and the frame step prunes and
 * walks.
 */
#include "game/vehicle_combat/radar/GroupTrackerUpdater.h"

#include <algorithm>
#include <memory>

#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel::radar {

void GroupTrackerUpdater::OnCreate() {
  for (const auto& h : startingTrackers) {
    if (Tracker* t = h.Get()) Add(*t);
  }
  for (const auto& h : gameAgents) {
    if (GameAgent* a = h.Get()) Follow(*a);
  }
}

void GroupTrackerUpdater::Follow(GameAgent& agent) {
  // Each agent remembers the vehicle it was in, so leaving it removes that vehicle's trackers.
  auto current = std::make_shared<engine::Handle<Vehicle>>(agent.GetVehicle());
  agent.onVehicleChanged.Subscribe(
      [this, current](Vehicle* entered) {
        if (Vehicle* left = current->Get()) {
          for (Tracker* t : left->Owner().GetComponentsInChildren<Tracker>(true)) Remove(*t);
        }
        *current = entered;
        AddVehicleTrackers(entered);
      },
      this);
  // The agent may already be in a vehicle, and the subscription only hears of later changes.
  AddVehicleTrackers(agent.GetVehicle());
}

void GroupTrackerUpdater::AddVehicleTrackers(Vehicle* vehicle) {
  if (vehicle == nullptr) return;
  for (Tracker* t : vehicle->Owner().GetComponentsInChildren<Tracker>(true)) Add(*t);
}

void GroupTrackerUpdater::Add(Tracker& tracker) {
  tracker.updateTargetsEveryFrame = false;
  if (std::find(trackers.begin(), trackers.end(), &tracker) == trackers.end()) trackers.emplace_back(&tracker);
}

void GroupTrackerUpdater::Remove(Tracker& tracker) {
  std::erase_if(trackers, [&](const engine::Handle<Tracker>& h) { return h.Get() == &tracker; });
}

void GroupTrackerUpdater::OnFrame() {
  // Dead handles go first because the loop below dereferences entries without a check.
  std::erase_if(trackers, [](const engine::Handle<Tracker>& h) { return !h; });
  const int n = static_cast<int>(trackers.size());
  const int k = trackerUpdatesPerFrame;
  if (n <= 0 || k <= 0) return;
  // The clamp turns the initial -1 into 0 and pulls the index back in after the list shrinks. With
  // 5 trackers, 2 per frame and an index of 4, entries 4 and 0 are updated and 1 is next.
  const int start = k >= n ? 0 : engine::Clamp(currentIndex, 0, n - 1);
  const int count = std::min(k, n);
  for (int i = 0; i < count; ++i) trackers[static_cast<std::size_t>((start + i) % n)]->UpdateTargets();
  currentIndex = (start + count) % n;
}

}  // namespace tarsk::kestrel::radar

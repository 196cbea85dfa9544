/*
 * Keeps two views of the registered trackables: an ordered list that trackers walk, and byID_,
 * where a trackable's ID is its index. Register adds to both and Unregister clears both, each
 * firing its event afterwards. The manager itself is found or created on demand and remembered in
 * a static handle.
 */
#include "game/vehicle_combat/radar/TrackableSceneManager.h"

#include "engine/scene/World.h"

namespace tarsk::kestrel::radar {

namespace {
engine::Handle<TrackableSceneManager>& Cached() {
  static engine::Handle<TrackableSceneManager> cached;
  return cached;
}
}  // namespace

TrackableSceneManager* TrackableSceneManager::Find() {
  if (TrackableSceneManager* m = Cached().Get()) return m;
  Cached() = engine::FindObjectOfType<TrackableSceneManager>(true);
  return Cached().Get();
}

TrackableSceneManager& TrackableSceneManager::Instance() {
  if (TrackableSceneManager* m = Find()) return *m;
  auto& manager = engine::CreateObject("TrackableSceneManager").AddComponent<TrackableSceneManager>();
  Cached() = &manager;
  return manager;
}

void TrackableSceneManager::Register(Trackable& trackable) {
  std::size_t at = trackables.size();
  for (std::size_t i = 0; i < trackables.size(); ++i) {
    const Trackable* t = trackables[i].Get();
    // Stops at the first live entry whose order is not lower. With orders 0, 2, 5 listed, a new 2
    // goes in at index 1, ahead of the old 2.
    if (t != nullptr && t->registrationOrder >= trackable.registrationOrder) {
      at = i;
      break;
    }
  }
  trackables.insert(trackables.begin() + static_cast<std::ptrdiff_t>(at), engine::Handle<Trackable>(&trackable));
  // The counter and byID_ must grow together, or ByID would return the wrong trackable.
  trackable.trackableID = nextTrackableID++;
  byID_.emplace_back(&trackable);
  onTrackableRegistered.Invoke(trackable);
}

void TrackableSceneManager::Unregister(Trackable& trackable) {
  std::erase_if(trackables, [&](const engine::Handle<Trackable>& h) { return h.Get() == &trackable || !h; });
  if (trackable.trackableID >= 0 && static_cast<std::size_t>(trackable.trackableID) < byID_.size()) {
    // The slot is emptied, not erased: erasing would shift every later ID. IDs are not handed out
    // again.
    byID_[static_cast<std::size_t>(trackable.trackableID)].Reset();
  }
  onTrackableUnregistered.Invoke(trackable);
}

Trackable* TrackableSceneManager::ByID(int id) const {
  if (id < 0 || static_cast<std::size_t>(id) >= byID_.size()) return nullptr;
  return byID_[static_cast<std::size_t>(id)].Get();
}

}  // namespace tarsk::kestrel::radar

#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/radar/Trackable.h"

namespace tarsk::kestrel::radar {

// The scene's list of trackables in their fixed order (by registration order; among equal
// orders the newest first), and the IDs trackers keep their states under.
class TrackableSceneManager : public engine::Component {
 public:
  std::vector<engine::Handle<Trackable>> trackables;
  int nextTrackableID = 0;
  Event<Trackable&> onTrackableRegistered;
  Event<Trackable&> onTrackableUnregistered;

  /// The manager of the loaded scenes; one is made in the active scene when there is none.
  static TrackableSceneManager& Instance();
  /// Like Instance, but never makes one.
  static TrackableSceneManager* Find();

  const std::vector<engine::Handle<Trackable>>& Trackables() const { return trackables; }
  void Register(Trackable& trackable);
  void Unregister(Trackable& trackable);
  /// The registered trackable with that ID, or nullptr (unregistered or gone).
  Trackable* ByID(int id) const;

 private:
  std::vector<engine::Handle<Trackable>> byID_;
};

}  // namespace tarsk::kestrel::radar

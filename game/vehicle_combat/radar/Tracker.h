#pragma once
#include <vector>

#include "engine/physics/Layers.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/Handle.h"
#include "game/loadout/ModuleManager.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/radar/Trackable.h"

namespace engine {
class Camera;
class Rigidbody;
class Transform;
}  // namespace engine

namespace tarsk::kestrel::radar {

class TargetLocker;
class TrackerTargetSelector;

// A vehicle's radar: on each update it lists the registered trackables it can see (range, own
// vehicle, screen, team, type, line of sight) in the scene's order, and reports the ones that
// start and stop being tracked.
class Tracker : public ModuleManager {
 public:
  enum class TrackingState { Tracked = 0, WasTracked = 1, NotTracked = 2 };

  bool assignToModuleTargetSelectors = true;
  engine::Transform* referenceTransform = nullptr;  ///< where distances are measured from; own when unset
  float range = 5000.0f;
  std::vector<const Team*> trackableTeams;         ///< empty: any
  std::vector<const TrackableType*> trackableTypes;  ///< empty: any
  bool updateTargetsEveryFrame = true;
  bool trackOnScreenTargetsOnly = false;
  engine::Handle<engine::Camera> m_HUDCamera;
  engine::Transform* rootTransform = nullptr;  ///< the own vehicle, never tracked
  std::vector<engine::Handle<Trackable>> targets;
  std::vector<TrackingState> trackingStatesByID;
  bool lineOfSight = false;
  std::vector<const TrackableType*> ignoreLineOfSightTypes;
  bool ignoreTriggerColliders = true;
  engine::LayerMask lineOfSightMask = engine::LayerMasks::AllBut(2);
  engine::Transform* lineOfSightRefTransform = nullptr;  ///< own when unset
  bool debugLineOfSightBlocking = false;
  engine::Handle<engine::Rigidbody> m_Rigidbody;
  bool getComponentReferencesInHierarchy = true;
  std::vector<engine::Handle<TrackerTargetSelector>> targetSelectors;
  std::vector<engine::Handle<TargetLocker>> targetLockers;

  Event<> onTrackablesListUpdated;
  Event<Trackable&> onStartedTracking;
  Event<Trackable&> onStoppedTracking;
  Event<TrackerTargetSelector&> onTargetSelectorAdded, onTargetSelectorRemoved;
  Event<TargetLocker&> onTargetLockerAdded, onTargetLockerRemoved;

  const std::vector<engine::Handle<Trackable>>& Targets() const { return targets; }
  void SetHUDCamera(engine::Camera* camera);
  TrackingState StateOf(int trackableID) const;

  void UpdateTargets();
  bool IsTrackable(const Trackable& t);

  void OnCreate() override;
  void OnFrame() override;
  void OnModuleMounted(Module& module) override;
  void OnModuleUnmounted(Module& module) override;

 private:
  engine::Vector3 Position() const;
  bool InLineOfSight(const Trackable& t);
  void EnsureState(int id);

  std::vector<engine::RaycastHit> hits_;  // kept between sight checks, so they allocate nothing
};

}  // namespace tarsk::kestrel::radar

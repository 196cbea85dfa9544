#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/radar/LinkableVariable.h"
#include "game/vehicle_combat/radar/Team.h"
#include "game/vehicle_combat/radar/TrackableType.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace tarsk::kestrel::radar {

// Anything radar can target: mechs, turrets, buildings, missiles. Registers with the scene's
// TrackableSceneManager when the scene starts; a trackable below another one is its child
// (a mech's weak spot) and sits one level deeper.
class Trackable : public engine::Component {
 public:
  struct Box {
    engine::Vector3 center{0.0f};
    engine::Vector3 extents{0.5f};
  };

  std::string label;
  const TrackableType* trackableType = nullptr;
  const Team* team = nullptr;
  Box trackingBounds;  ///< local space
  engine::Handle<engine::Rigidbody> m_Rigidbody;  ///< defaults to the body it moves with
  bool isRootTrackable = false;  ///< never a child of a trackable above it
  bool activated = true;
  bool ignoreTrackingDistance = false;
  int registrationOrder = 0;
  int trackableID = -1;  ///< given at registration: 0, 1, 2, ...
  int depth = 0;         ///< 0 for a root, parent depth + 1 for a child
  engine::Transform* rootTransform = nullptr;  ///< the vehicle it belongs to
  engine::Handle<Trackable> parentTrackable;
  std::vector<engine::Handle<Trackable>> childTrackables;
  std::vector<LinkableVariable> variables;

  Event<> onSelected;
  Event<> onUnselected;

  const std::string& Label() const { return label; }
  const TrackableType* GetTrackableType() const { return trackableType; }
  const Team* GetTeam() const { return team; }
  bool Activated() const { return activated; }
  engine::Rigidbody* Rigidbody() const { return m_Rigidbody.Get(); }
  int TrackableID() const { return trackableID; }
  int Depth() const { return depth; }
  engine::Transform* RootTransform() const { return rootTransform; }
  /// The body's velocity, zero without one.
  engine::Vector3 Velocity() const;
  engine::Vector3 WorldBoundsCenter() const;
  /// The value of the variable of that name, or nullptr.
  const std::string* FindVariable(const std::string& name) const;
  /// Sets `activated` here and on every child below, recursively.
  void SetActivation(bool activate);

  void OnCreate() override;
  void OnSceneStart() override;
  void OnDestroyed() override;

 private:
  bool registered_ = false;
};

}  // namespace tarsk::kestrel::radar

#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tarsk::kestrel {

class Vehicle;

/// Entering and leaving vehicles, on each vehicle that takes part: a pilot's body enters a
/// parent vehicle in reach (the body is put away inside it and becomes the parent's child), and
/// the parent lets its child out again beside it. The reach list is kept by the scene (triggers
/// or a script), nearest first. The pilot's game agent sits outside the bodies it drives, so
/// putting a body away leaves the agent and its inputs running. Main thread.
class VehicleEnterExitManager : public engine::Component {
 public:
  engine::Handle<Vehicle> vehicle;  ///< this manager's vehicle; the one on or above it when unset
  engine::Handle<VehicleEnterExitManager> child;  ///< the vehicle inside this one
  std::vector<engine::Handle<VehicleEnterExitManager>> enterableVehicles;  ///< parents in reach
  engine::Vector3 exitOffset{2.0f, 0.0f, 0.0f};  ///< where a child steps out, in this vehicle's space
  std::string enterPrompt;  ///< what the prompt shows while a parent is in reach
  std::string exitPrompt;   ///< what the prompt shows while a child is inside

  Vehicle* GetVehicle() const;
  void SetPrompts(const std::string& enter, const std::string& exit);
  /// The prompt for the player now: exit with a child inside, enter with a parent in reach.
  std::string CurrentPrompt() const;
  bool CanExitToChild() const;
  /// Puts the child back in the world beside this vehicle; it is no longer inside.
  void ExitToChild();
  /// Enters the parent at that index of the reach list: this vehicle goes inside it. False for
  /// an index out of range, a destroyed parent or one already holding a child.
  bool EnterParent(int index);

  void OnCreate() override;
};

}  // namespace tarsk::kestrel

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {
class GimballedVehicleController;
class GimbalController;
class TriggerablesManager;
class Vehicle;
}  // namespace tarsk::kestrel

namespace content {

// The test arena's sparring partner: the enemy mech stands its ground, turns its torso to the
// player's mech and fires its cannon in bursts whenever it has it in its sights, so the yard can
// be lost (in half a minute or so of standing in the open).
class MechArenaSparring : public engine::Component {
 public:
  engine::Handle<tarsk::kestrel::Vehicle> opponent;
  float aimedWithinDegrees = 4.0f;
  float range = 90.0f;         ///< metres
  float burstSeconds = 1.2f;   ///< firing, out of each
  float cycleSeconds = 4.8f;

  void OnCreate() override;
  void OnFrame() override;

 private:
  engine::Handle<tarsk::kestrel::GimballedVehicleController> torso_;
  engine::Handle<tarsk::kestrel::GimbalController> gimbal_;
  engine::Handle<tarsk::kestrel::TriggerablesManager> triggers_;
  engine::Handle<tarsk::kestrel::Vehicle> self_;
  bool firing_ = false;
};

}  // namespace content

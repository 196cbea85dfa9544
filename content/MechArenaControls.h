#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tarsk::camera_system {
class CameraEntity;
}  // namespace tarsk::camera_system

namespace tarsk::kestrel {
class TriggerablesManager;
}  // namespace tarsk::kestrel

namespace content {

// The test arena's fire and view keys for the player's mech: the left mouse button, Left Ctrl
// or the gamepad's right trigger fire the gun (trigger 0); the right mouse button, Left Alt or
// the left trigger fire the cannon (trigger 1); ] and [ or the gamepad's north button step the
// camera through the mech's views.
class MechArenaControls : public engine::Component {
 public:
  engine::Handle<tarsk::kestrel::TriggerablesManager> triggerables;
  engine::Handle<tarsk::camera_system::CameraEntity> cameraEntity;
  bool gunHeld = false;
  bool cannonHeld = false;

  void OnFrame() override;

 private:
  void Hold(int triggerIndex, bool held, bool& wasHeld);
};

}  // namespace content

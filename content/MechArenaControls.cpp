/*
 * Merges mouse, keyboard and gamepad into one held state per trigger each frame, and passes the
 * trigger manager only the changes by comparing that state with a flag kept between frames, while
 * camera steps rely on key-down queries and need no flag.
 */
#include "content/MechArenaControls.h"

#include "engine/input/InputState.h"
#include "game/vehicle_combat/cameras/CameraEntity.h"
#include "game/vehicle_combat/weapons/TriggerablesManager.h"

namespace content {

void MechArenaControls::Hold(int triggerIndex, bool held, bool& wasHeld) {
  tarsk::kestrel::TriggerablesManager* board = triggerables.Get();
  // With no manager the flag stays untouched, so a button still held when one becomes available
  // counts as a new press and starts firing then.
  if (board == nullptr || held == wasHeld) return;
  wasHeld = held;
  if (held) {
    board->StartTriggeringAtIndex(triggerIndex);
  } else {
    board->StopTriggeringAtIndex(triggerIndex);
  }
}

void MechArenaControls::OnFrame() {
  const engine::InputState& in = engine::InputState::Current();
  const bool pad = in.GamepadConnected();
  // The window names gamepad controls one way, synthetic input the other: both count.
  const bool rightTrigger = pad && (in.GetKey("Gamepad Right Trigger") || in.GetKey("Gamepad righttrigger"));
  const bool leftTrigger = pad && (in.GetKey("Gamepad Left Trigger") || in.GetKey("Gamepad lefttrigger"));
  const bool north = pad && (in.GetKeyDown("Gamepad North") || in.GetKeyDown("Gamepad y"));
  Hold(0, in.GetPointer(0) || in.GetKey("Left Ctrl") || rightTrigger, gunHeld);
  Hold(1, in.GetPointer(1) || in.GetKey("Left Alt") || leftTrigger, cannonHeld);
  if (tarsk::camera_system::CameraEntity* camera = cameraEntity.Get()) {
    if (in.GetKeyDown("]") || north) camera->CycleCameraView(true);
    if (in.GetKeyDown("[")) camera->CycleCameraView(false);
  }
}

}  // namespace content

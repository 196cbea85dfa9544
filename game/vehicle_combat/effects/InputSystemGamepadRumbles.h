#pragma once
#include "engine/scene/Component.h"

namespace tarsk::effects {

// Drives the gamepad's two motors from the scene's rumble level, late in each frame once the
// level is known; the front end sends them to the device (the headless one keeps them for
// whoever asks). Both stop when it is switched off or there is no rumble manager.
class InputSystemGamepadRumbles : public engine::Component {
 public:
  float lowFrequencyMotorAmount = 1.0f;
  float highFrequencyMotorAmount = 1.0f;

  void OnLateFrame() override;
  void OnDeactivate() override;
};

}  // namespace tarsk::effects

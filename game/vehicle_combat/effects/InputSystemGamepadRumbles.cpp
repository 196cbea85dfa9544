/*
 * Passes the rumble level on to the gamepad, scaled separately for each motor: a level of 0.5 with
 * an amount of 0.4 gives 0.2.
 */
#include "game/vehicle_combat/effects/InputSystemGamepadRumbles.h"

#include "engine/input/InputState.h"
#include "game/vehicle_combat/effects/RumbleManager.h"

namespace tarsk::effects {

void InputSystemGamepadRumbles::OnLateFrame() {
  engine::InputState& input = engine::InputState::Current();
  if (!input.GamepadConnected()) return;
  const RumbleManager* manager = RumbleManager::Instance();
  const float level = manager != nullptr ? manager->CurrentLevel() : 0.0f;
  input.SetGamepadMotors(lowFrequencyMotorAmount * level, level * highFrequencyMotorAmount);
}

// OnLateFrame() no longer writes the motors once this is off, so the last level would otherwise
// stay set.
void InputSystemGamepadRumbles::OnDeactivate() { engine::InputState::Current().SetGamepadMotors(0.0f, 0.0f); }

}  // namespace tarsk::effects

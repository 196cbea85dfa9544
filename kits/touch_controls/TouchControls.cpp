/*
 * Static front for game code: axis, button and key queries go to the current runtime's
 * TouchInputSystem, the cursor calls straight to the engine's InputState. It keeps no state of its
 * own, so each call looks up the current system anew, and axes and buttons read as that system's
 * last input phase left them.
 */
#include "kits/touch_controls/TouchControls.h"

#include "engine/input/InputState.h"
#include "kits/touch_controls/TouchInputSystem.h"

namespace kits {

float TouchControls::GetAxis(std::string_view name) { return TouchInputSystem::Current().Axis(name); }
float TouchControls::GetAxisRaw(std::string_view name) { return TouchInputSystem::Current().AxisRaw(name); }
bool TouchControls::GetButton(std::string_view name) { return TouchInputSystem::Current().Button(name); }
bool TouchControls::GetButtonDown(std::string_view name) { return TouchInputSystem::Current().ButtonDown(name); }
bool TouchControls::GetButtonUp(std::string_view name) { return TouchInputSystem::Current().ButtonUp(name); }
bool TouchControls::GetKey(std::string_view key) { return TouchInputSystem::Current().Key(key); }
bool TouchControls::GetKeyDown(std::string_view key) { return TouchInputSystem::Current().KeyDown(key); }
bool TouchControls::GetKeyUp(std::string_view key) { return TouchInputSystem::Current().KeyUp(key); }
// Works by switching the joysticks' owner objects on or off, so other components on those objects
// are affected too.
void TouchControls::ShowJoystick(bool show) { TouchInputSystem::Current().ShowJoysticks(show); }
void TouchControls::SetCursorVisible(bool visible) { engine::InputState::Current().SetCursorVisible(visible); }
bool TouchControls::IsCursorVisible() { return engine::InputState::Current().CursorVisible(); }

}  // namespace kits

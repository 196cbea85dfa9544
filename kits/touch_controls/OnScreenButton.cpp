/*
 * Construction registers the button with the current runtime's input system, which polls IsHeld()
 * in each input phase.
 */
#include "kits/touch_controls/OnScreenButton.h"

#include "kits/touch_controls/TouchInputSystem.h"

namespace kits {

OnScreenButton::OnScreenButton(std::string button, std::string key) : button_(std::move(button)), key_(std::move(key)) {
  TouchInputSystem::Current().Register(*this);
}

}  // namespace kits

/*
 * Stores the on/off state and mirrors it in the checkmark's enabled flag, which is updated before
 * listeners hear of a change, so they see both in agreement.
 */
#include "engine/ui/Toggle.h"

#include "engine/scene/Runtime.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
  if (on == isOn_) return;
  SetIsOnWithoutNotify(on);
  Runtime::Current().Call(*this, "toggle value changed", [&] { onValueChanged_.Invoke(isOn_); });
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  isOn_ = on;
  SyncCheckmark();
}

void Toggle::SetCheckmark(UiElement* checkmark) {
  checkmark_ = checkmark;
  SyncCheckmark();
}

void Toggle::SyncCheckmark() {
  if (UiElement* mark = checkmark_.Get()) mark->SetEnabled(isOn_);
}

}  // namespace engine

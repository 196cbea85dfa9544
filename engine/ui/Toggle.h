#pragma once
#include "engine/messaging/Event.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Selectable.h"

namespace engine {

// An on/off switch. A click flips it; the checkmark element (if set) is shown only while on.
class Toggle : public Selectable {
 public:
  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);  // listeners hear only real changes
  void SetIsOnWithoutNotify(bool on);
  Event<bool>& OnValueChanged() { return onValueChanged_; }

  void SetCheckmark(UiElement* checkmark);

  void OnPointerClick() override { SetIsOn(!isOn_); }
  void OnActivate() override { SyncCheckmark(); }

 private:
  void SyncCheckmark();

  bool isOn_ = true;
  Event<bool> onValueChanged_;
  Handle<UiElement> checkmark_;
};

}  // namespace engine

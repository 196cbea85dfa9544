#pragma once
#include <string>

#include "engine/ui/Selectable.h"

namespace kits {

// An on-screen button feeding a named button ("Fire1", "Jump") and, optionally, a key ("M"),
// held while a finger or the mouse presses it. Give its object an Image to draw it.
class OnScreenButton : public engine::Selectable {
 public:
  explicit OnScreenButton(std::string button = "Fire1", std::string key = {});

  const std::string& ButtonName() const { return button_; }
  const std::string& KeyName() const { return key_; }
  // Pressed, and usable (shown and interactable).
  bool IsHeld() const { return IsPressed() && CanBeUsed(); }

 private:
  std::string button_;
  std::string key_;
};

}  // namespace kits

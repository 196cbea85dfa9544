#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/resources/UIFillBarController.h"

namespace engine {
class Text;
}  // namespace engine

/// A cooldown level (0..1) as a weapon reports it; scenes wire it to a HUD item's bar.
using OnCooldownValueChangedEventHandler = tarsk::Event<float>;

// A weapon's entry on the HUD: its name and a bar for its cooldown.
class HUDWeaponItem : public engine::Component {
 public:
  engine::Handle<tarsk::utilities::ui::UIFillBarController> cooldownBar;
  engine::Handle<engine::Text> label;

  void SetLabel(const std::string& text);
  void SetCooldownBarValue(float value);
  /// Makes the bar follow a cooldown event; the subscription ends with this item.
  void Follow(OnCooldownValueChangedEventHandler& cooldownChanged);
};

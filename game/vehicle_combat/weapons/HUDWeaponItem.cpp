/*
 * Passes a weapon's name and cooldown to its HUD widgets, skipping a widget that is not set.
 */
#include "game/vehicle_combat/weapons/HUDWeaponItem.h"

#include "engine/ui/Text.h"

void HUDWeaponItem::SetLabel(const std::string& text) {
  if (engine::Text* t = label.Get()) t->SetText(text);
}

void HUDWeaponItem::SetCooldownBarValue(float value) {
  if (tarsk::utilities::ui::UIFillBarController* bar = cooldownBar.Get()) bar->SetFillAmount(value);
}

void HUDWeaponItem::Follow(OnCooldownValueChangedEventHandler& cooldownChanged) {
  // The handler captures a raw this, so the item is also passed as the subscription's owner.
  cooldownChanged.Subscribe([this](float value) { SetCooldownBarValue(value); }, this);
}

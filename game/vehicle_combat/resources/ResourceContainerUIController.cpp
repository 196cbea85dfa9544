/*
 * Copies a container's state to the assigned HUD pieces every frame. The name and icon come from
 * the resource type and are left alone when the container has none, while the amount and bar need
 * only the container.
 */
#include "game/vehicle_combat/resources/ResourceContainerUIController.h"

#include <string>

#include "engine/core/NumberFormat.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tarsk::resource_system {

namespace {
// Rewritten only when it changes, so a steady HUD makes no new strings each frame.
void Show(engine::Text& text, std::string value) {
  if (value != text.GetText()) text.SetText(std::move(value));
}
}  // namespace

void ResourceContainerUIController::OnFrame() {
  const ResourceContainer* c = resourceContainer.Get();
  if (c == nullptr) return;
  if (const ResourceType* type = c->GetResourceType()) {
    if (engine::Text* label = resourceLabel.Get()) Show(*label, displayLongName ? type->LongName() : type->ShortName());
    if (engine::Image* icon = resourceIcon.Get(); icon != nullptr && icon->Sprite() != type->Icon()) {
      icon->SetSprite(type->Icon());
    }
  }
  if (engine::Text* amount = resourceAmountText.Get()) {
    // The text drops the decimals but the bar does not: 49.9 of 100 reads "49/100" beside a bar at
    // 0.499.
    std::string shown = engine::FormatInt(c->CurrentAmountInteger());
    if (displayFraction) {
      shown += '/';
      shown += engine::FormatInt(c->CapacityInteger());
    }
    Show(*amount, std::move(shown));
  }
  if (engine::Image* bar = fillBarImage.Get()) bar->SetFillAmount(c->FillFraction());
}

}  // namespace tarsk::resource_system

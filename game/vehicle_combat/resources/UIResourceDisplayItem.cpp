/*
 * Ties a HUD item to one container and draws its level. Bind chooses the container and stores its
 * handle; UpdateDisplay reads through that handle each frame and does nothing while it points at
 * no container.
 */
#include "game/vehicle_combat/resources/UIResourceDisplayItem.h"

#include <string>

#include "engine/core/NumberFormat.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"

namespace tarsk::resource_system {

void UIResourceDisplayItem::SetShown(bool shown) {
  if (engine::SceneObject* o = toggleObject.Get()) o->SetActive(shown);
}

void UIResourceDisplayItem::Bind(const std::vector<ResourceHandler>& handlers, bool hideIfNotFound) {
  if (resourceTypes.empty()) {
    if (!handlers.empty()) {
      SetShown(true);
      resourceContainer = handlers.front().resourceContainer;
    } else if (hideIfNotFound) {
      SetShown(false);
    }
    return;
  }
  for (const ResourceType* type : resourceTypes) {
    // The type list sets the priority, not the handlers: with types A, B and handlers holding B,
    // A, the container of A is bound.
    for (const ResourceHandler& h : handlers) {
      const ResourceContainerBase* c = h.resourceContainer.Get();
      if (c != nullptr && c->GetResourceType() == type) {
        resourceContainer = h.resourceContainer;
        SetShown(true);
        return;
      }
    }
  }
  if (hideIfNotFound) SetShown(false);
}

void UIResourceDisplayItem::UpdateDisplay() {
  const ResourceContainerBase* c = resourceContainer.Get();
  if (c == nullptr) return;
  if (engine::Text* text = resourceDisplayText.Get()) {
    // For a container that truncates its integer reads, 7.8 of 30 shows as "7/30" while the bar
    // stands at 0.26.
    std::string shown = engine::FormatInt(c->CurrentAmountInteger());
    shown += '/';
    shown += engine::FormatInt(c->CapacityInteger());
    // Rewritten only when it changes, so a steady HUD makes no new strings each frame.
    if (shown != text->GetText()) text->SetText(std::move(shown));
  }
  if (utilities::ui::UIFillBarController* bar = resourceDisplayBar.Get()) bar->SetFillAmount(c->FillFraction());
}

}  // namespace tarsk::resource_system

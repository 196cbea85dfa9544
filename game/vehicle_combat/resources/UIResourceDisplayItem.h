#pragma once
#include <vector>

#include "engine/scene/Handle.h"
#include "game/vehicle_combat/resources/ResourceContainerBase.h"
#include "game/vehicle_combat/resources/ResourceHandler.h"
#include "game/vehicle_combat/resources/UIFillBarController.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

namespace tarsk::resource_system {

// One resource shown on a weapon's HUD slot: "current/capacity" and a fill bar, bound to the
// weapon's container of the listed resource types (or its first one).
struct UIResourceDisplayItem {
  std::vector<const ResourceType*> resourceTypes;  ///< empty: the weapon's first resource
  engine::Handle<engine::SceneObject> toggleObject;
  engine::Handle<engine::Text> resourceDisplayText;
  engine::Handle<utilities::ui::UIFillBarController> resourceDisplayBar;
  engine::Handle<ResourceContainerBase> resourceContainer;  ///< bound at run time

  /// Binds the container of the first listed type found among the handlers (in list order),
  /// showing the item; with nothing found it is hidden when `hideIfNotFound`.
  void Bind(const std::vector<ResourceHandler>& handlers, bool hideIfNotFound);
  /// Called every frame by the owner.
  void UpdateDisplay();

 private:
  void SetShown(bool shown);
};

}  // namespace tarsk::resource_system

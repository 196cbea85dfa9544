#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/resources/ResourceContainer.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace tarsk::resource_system {

// A container on the HUD: its resource's name and icon, "current/capacity" (or the amount
// alone) and a fill bar. Every piece is optional.
class ResourceContainerUIController : public engine::Component {
 public:
  engine::Handle<ResourceContainer> resourceContainer;
  engine::Handle<engine::Text> resourceLabel;
  bool displayLongName = false;
  engine::Handle<engine::Image> resourceIcon;
  engine::Handle<engine::Text> resourceAmountText;
  bool displayFraction = true;
  engine::Handle<engine::Image> fillBarImage;

  ResourceContainer* GetResourceContainer() const { return resourceContainer.Get(); }
  void SetResourceContainer(ResourceContainer* c) { resourceContainer = c; }

  void OnFrame() override;
};

}  // namespace tarsk::resource_system

/*
 * Fills a HUD slot from a module and remembers which one it shows. At scene start the starting
 * module passes through CanDisplayModule and then DisplayModule, both virtual, so a derived slot
 * can refuse it or add to its display.
 */
#include "game/vehicle_combat/resources/HUDModuleDisplayItem.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tarsk::kestrel {

engine::Transform& HUDModuleDisplayItem::Handle() const { return UIHandle != nullptr ? *UIHandle : GetTransform(); }

void HUDModuleDisplayItem::Show() { Handle().Owner().SetActive(true); }
void HUDModuleDisplayItem::Hide() { Handle().Owner().SetActive(false); }

bool HUDModuleDisplayItem::IsDisplaying(const Module* module) const {
  const Module* shown = displayedModule.Get();
  return shown != nullptr && shown == module;
}

void HUDModuleDisplayItem::OnSceneStart() {
  if (Module* m = startingModuleToDisplay.Get(); CanDisplayModule(m)) DisplayModule(m);
}

void HUDModuleDisplayItem::DisplayModule(Module* module) {
  if (module == nullptr) {
    Hide();
    displayedModule.Reset();
    return;
  }
  Show();
  if (engine::Text* label = labelText.Get()) label->SetText(module->Label());
  const auto& sprites = module->Sprites();
  // The sign is tested before the cast because -1 would become a huge unsigned index. With two
  // sprites, index 1 is found and index 2 is not.
  const bool found = imageSpriteIndex >= 0 && static_cast<std::size_t>(imageSpriteIndex) < sprites.size();
  if (engine::Image* image = m_Image.Get()) {
    if (found) {
      // Undoes the disabling that an earlier module without this sprite may have caused.
      image->SetEnabled(true);
      image->SetSprite(sprites[static_cast<std::size_t>(imageSpriteIndex)]);
    } else if (disableImageIfSpriteNotFound) {
      image->SetEnabled(false);
    }
  }
  displayedModule = module;
}

}  // namespace tarsk::kestrel

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/loadout/Module.h"

namespace engine {
class Image;
class Text;
class Transform;
}  // namespace engine

namespace tarsk::kestrel {

// A HUD slot that shows one module: its label and one of its sprites.
class HUDModuleDisplayItem : public engine::Component {
 public:
  engine::Transform* UIHandle = nullptr;  ///< the object shown and hidden; own when unset
  engine::Handle<engine::Text> labelText;
  engine::Handle<engine::Image> m_Image;
  int imageSpriteIndex = 1;
  bool disableImageIfSpriteNotFound = true;
  engine::Handle<Module> startingModuleToDisplay;
  engine::Handle<Module> displayedModule;

  virtual void Show();
  virtual void Hide();
  virtual bool CanDisplayModule(const Module* module) const { return module != nullptr; }
  /// None hides the slot.
  virtual void DisplayModule(Module* module);
  virtual bool IsDisplaying(const Module* module) const;
  virtual void UpdateDisplay() {}

  void OnSceneStart() override;
  void OnFrame() override { UpdateDisplay(); }

 private:
  engine::Transform& Handle() const;
};

}  // namespace tarsk::kestrel

#pragma once
#include <memory>
#include <vector>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace engine {

// Something drawn: meshes, lines and trails. Holds an array of material slots; a disabled
// renderer (SetEnabled(false)) is not drawn.
class Renderer : public Component {
 public:
  // Slot 0 as given, possibly shared with other renderers; nullptr when there are no slots.
  std::shared_ptr<Material> SharedMaterial() const;
  // Puts a material in slot 0 (shared: edits through it show on every renderer that has it).
  void SetMaterial(std::shared_ptr<Material> material);
  // Slot 0 as this renderer's own copy: the first call copies a shared material, so changes
  // made through it stay on this renderer. Creates a default material when there is none.
  Material& GetMaterial();
  // The same for any slot (checked index).
  Material& GetMaterial(std::ptrdiff_t slot);

  const std::vector<std::shared_ptr<Material>>& SharedMaterials() const { return materials_; }
  // Replaces every slot.
  void SetMaterials(std::vector<std::shared_ptr<Material>> materials);

  // The main colour the renderer is drawn with (slot 0, white when there is none).
  Vector4 DrawColour() const;

  // World-space box around what is drawn.
  virtual Bounds GetBounds() const = 0;
  // True when an enabled, active camera whose culling mask takes this object's layer has the
  // bounds inside its view.
  bool IsVisible() const;

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  std::vector<std::shared_ptr<Material>> materials_;
  std::vector<bool> owned_;  // slot already copied for this renderer
};

}  // namespace engine

#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tarsk::kestrel {

struct SwapMaterialItem {
  std::shared_ptr<engine::Material> originalMaterial;
  std::shared_ptr<engine::Material> targetMaterial;
};

// Exchanges materials by name on the mesh renderers at and below it (a hologram look, a damaged
// look) and back. A slot matches when its material's name contains the item's name, so copies
// made for one renderer match too.
class SwapMaterial : public engine::Component {
 public:
  std::vector<SwapMaterialItem> swapMaterialItems;
  std::vector<engine::Handle<engine::MeshRenderer>> meshRenderers;  ///< taken at creation

  virtual void Swap();
  virtual void Revert();

  void OnCreate() override;

 private:
  void Exchange(bool forward);
};

}  // namespace tarsk::kestrel

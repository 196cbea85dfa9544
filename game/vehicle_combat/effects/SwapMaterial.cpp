#include "game/vehicle_combat/effects/SwapMaterial.h"

#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel {

void SwapMaterial::OnCreate() {
  meshRenderers.clear();
  // Children may not be switched on yet while their parent is created.
  for (engine::MeshRenderer* r : Owner().GetComponentsInChildren<engine::MeshRenderer>(true)) {
    meshRenderers.emplace_back(r);
  }
}

void SwapMaterial::Swap() { Exchange(true); }
void SwapMaterial::Revert() { Exchange(false); }

void SwapMaterial::Exchange(bool forward) {
  for (const auto& h : meshRenderers) {
    engine::MeshRenderer* r = h.Get();
    if (r == nullptr) continue;
    std::vector<std::shared_ptr<engine::Material>> slots = r->SharedMaterials();
    for (auto& slot : slots) {
      // Later items test the material as already replaced by earlier ones.
      for (const SwapMaterialItem& item : swapMaterialItems) {
        const auto& from = forward ? item.originalMaterial : item.targetMaterial;
        const auto& to = forward ? item.targetMaterial : item.originalMaterial;
        if (slot && from && to && slot->Name().find(from->Name()) != std::string::npos) slot = to;
      }
    }
    r->SetMaterials(std::move(slots));
  }
}

}  // namespace tarsk::kestrel

/*
 * Collects the materials of the renderers below this object when none were set beforehand,
 * skipping empty slots. The pointers are shared, so a colour set through them reaches whatever
 * else uses the same material.
 */
#include "game/vehicle_combat/radar/Hologram.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace tarsk::kestrel::radar {

void Hologram::OnCreate() {
  if (!materials.empty()) return;
  for (engine::Renderer* r : Owner().GetComponentsInChildren<engine::Renderer>(true)) {
    for (const auto& m : r->SharedMaterials()) {
      if (m != nullptr) materials.push_back(m);
    }
  }
}

}  // namespace tarsk::kestrel::radar

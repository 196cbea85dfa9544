#pragma once
#include <vector>

#include "engine/scene/ObjectTemplates.h"
#include "game/vehicle_combat/damage/SurfaceType.h"

namespace tarsk::kestrel {

// The hit effects a projectile spawns on one kind of surface instead of its defaults.
struct HitEffectsForSurfaceType {
  std::vector<engine::TemplateRef> hitEffects;
  const SurfaceType* surfaceType = nullptr;
};

}  // namespace tarsk::kestrel

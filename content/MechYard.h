#pragma once
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/radar/Team.h"

namespace content {

// What the mech scenes share: the red and blue teams (each hostile to the other) and the
// solid boxes their yards are built from.
class MechYard {
 public:
  static const tarsk::kestrel::radar::Team& Red();
  static const tarsk::kestrel::radar::Team& Blue();
  // A box drawn and collided with, placed in `parent`.
  static engine::SceneObject& Solid(engine::SceneObject& parent, const std::string& name, const engine::Vector3& at,
                                    const engine::Vector3& size, const engine::Vector4& colour);
};

}  // namespace content

/*
 * Reparents the listed copies and resets their local position and rotation; bringing them back is
 * the same operation with this object's own transform as anchor.
 */
#include "game/vehicle_combat/effects/ShadowCasterDouble.h"

namespace tarsk::kestrel {

void ShadowCasterDouble::AnchorDouble(engine::Transform& anchor) {
  for (const auto& h : shadowCasterObjects) {
    if (engine::SceneObject* o = h.Get()) {
      o->GetTransform().SetParent(&anchor, false);
      o->GetTransform().SetLocalPose(engine::Vector3(0.0f), engine::IdentityRotation());
    }
  }
}

void ShadowCasterDouble::UnanchorDouble() { AnchorDouble(GetTransform()); }

}  // namespace tarsk::kestrel

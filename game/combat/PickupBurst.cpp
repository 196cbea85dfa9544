/*
 * Moves a shared particle system to the pickup and emits a burst when the pickup is deactivated.
 */
#include "game/combat/PickupBurst.h"

#include "engine/effects/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace game {

void PickupBurst::OnDeactivate() {
  engine::ParticleSystem* sparks = burst.Get();
  // An inactive system is left alone, neither moved nor made to emit.
  if (sparks == nullptr || !sparks->Owner().IsActiveInHierarchy()) return;
  sparks->GetTransform().SetPosition(GetTransform().Position());
  sparks->Emit(count);
}

}  // namespace game

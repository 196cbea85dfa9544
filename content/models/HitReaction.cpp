/*
 * Subscribes at scene start to the character's damage event and answers it with the rig's "Hit"
 * pose, which the model's rig must define.
 */
#include "content/models/HitReaction.h"

#include "engine/animation/JointRig.h"
#include "engine/scene/SceneObject.h"
#include "kits/third_person/CharacterHealth.h"

namespace content {

void HitReaction::OnSceneStart() {
  auto* health = Owner().GetComponent<kits::CharacterHealth>();
  if (health == nullptr) return;  // the garage's robot takes no hits
  health->OnDamaged().Subscribe(
      [this] {
        // The rig is looked up at each hit, so it may be added after this component starts.
        if (auto* rig = Owner().GetComponent<engine::JointRig>(); rig != nullptr && IsActiveAndEnabled()) {
          rig->PlayPose("Hit", seconds);
        }
      },
      this);
}

}  // namespace content

/*
 * Shows a hit through two independent routes, animator and rig: a character with both plays both,
 * one with neither shows nothing.
 */
#include "kits/third_person/HitFlinch.h"

#include "engine/animation/Animator.h"
#include "engine/animation/JointRig.h"
#include "engine/scene/SceneObject.h"

namespace kits {

void HitFlinch::Play(engine::SceneObject& character, const DamageRecord& damage, float seconds) {
  if (damage.hitReaction) {
    if (auto* animator = character.GetComponent<engine::Animator>(); animator != nullptr && animator->Controller()) {
      // Set before the trigger, so the id is in place when the reaction starts.
      animator->SetInteger("ReactionId", damage.reactionId);
      animator->SetTrigger("HitReaction");
    }
  }
  if (auto* rig = character.GetComponent<engine::JointRig>()) rig->PlayPose("Hit", seconds);
}

}  // namespace kits

#pragma once
#include "kits/third_person/DamageTaker.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace kits {

// A hit seen on the body of a kit character: a hit that asks for a reaction sets the
// animator's "HitReaction" trigger with its "ReactionId"; any hit plays the rig's "Hit" pose
// once, so a blow never lands on a statue.
class HitFlinch {
 public:
  static void Play(engine::SceneObject& character, const DamageRecord& damage, float seconds);
};

}  // namespace kits

#pragma once
#include "engine/scene/Handle.h"
#include "kits/weapon_effects/DamageDelivery.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// A projectile's hit on an object of another tag, handed to the damage receivers it finds:
// the receiver on the struck object or above it, then the one on it or below it (both with
// the owner), then the one on the object itself (without). A receiver on the struck object
// itself is found by all three and takes the hit three times; the scenes' projectile damage
// is set with that in mind. A struck player form then shares the loss with the other forms.
class ProjectileHits {
 public:
  static void Deliver(engine::SceneObject& struck, float damage, const engine::Handle<engine::SceneObject>& owner);
  // What a scene's projectile pool hands its hits to.
  static kits::DamageDelivery Delivery();
};

}  // namespace game

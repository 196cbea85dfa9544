#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/third_person/DamageTaker.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace kits {

// What the kit's AI characters share when hit: hits reach them through their take-damage
// operation; they flinch (the rig's hit pose, or the animator's reaction state when a hit asks
// for one) and remember who sent it, for the AI that drives them.
class AiHitController : public engine::Component, public DamageTaker {
 public:
  float flinchSeconds = 0.35f;  ///< how long the hit pose plays
  engine::Handle<engine::SceneObject> target;  ///< who hit it last
  int damageTaken = 0;  ///< over its life, for the AI and tests

  /// Called by the damage receiver on its object, on the main thread, once per hit. A switched-off
  /// controller (knocked over, grabbed) takes no more hits.
  void TakeDamage(const DamageRecord& damage) override;

 protected:
  AiHitController() { AlsoRegisterAs<DamageTaker>(); }
};

}  // namespace kits

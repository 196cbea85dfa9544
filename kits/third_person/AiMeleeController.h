#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/third_person/DamageTaker.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace kits {

// The kit's AI melee fighter: a character the AI drives into fist range. Hits reach it through
// its take-damage operation: it flinches (the rig's hit pose, or the animator's reaction state
// when a hit asks for one) and remembers who sent it, for the AI that drives it.
class AiMeleeController : public engine::Component, public DamageTaker {
 public:
  float flinchSeconds = 0.35f;  ///< how long the hit pose plays
  engine::Handle<engine::SceneObject> target;  ///< who hit it last
  int damageTaken = 0;  ///< over its life, for the AI and tests

  AiMeleeController() { AlsoRegisterAs<DamageTaker>(); }

  /// Called by the damage receiver on its object, on the main thread, once per hit. A switched-off
  /// controller (knocked over, grabbed) takes no more hits.
  void TakeDamage(const DamageRecord& damage) override;
};

}  // namespace kits

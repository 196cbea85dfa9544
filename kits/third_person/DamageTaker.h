#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace kits {

// One hit as the kit's AI controllers take it: how much, where, whether to play a hit
// reaction (and which), and who sent it.
struct DamageRecord {
  int damageValue = 0;
  engine::Vector3 hitPosition{0.0f};
  bool hitReaction = false;
  int reactionId = 0;
  engine::Handle<engine::SceneObject> sender;  ///< empty when nothing sent it
};

// A kit controller that reacts to hits (an AI shooter turns towards the sender, flinches ...).
// The game's damage receivers hand each hit on to the one on their object.
class DamageTaker {
 public:
  virtual ~DamageTaker() = default;
  virtual void TakeDamage(const DamageRecord& damage) = 0;
};

}  // namespace kits

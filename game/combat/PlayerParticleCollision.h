#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

// On the player's particle weapon: each particle that reaches a laser car takes 10 of its
// health.
class PlayerParticleCollision : public engine::Component {
 public:
  static constexpr float kDamage = 10.0f;

  engine::Handle<engine::SceneObject> PlayerHealth, HitEffect;  ///< configured, not read

  void OnParticleCollision(engine::SceneObject& other) override;
};

}  // namespace game

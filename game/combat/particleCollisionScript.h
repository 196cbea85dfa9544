#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

// On an enemy's particle effect: reports when its particles reach the player. They do no harm.
class particleCollisionScript : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> PlayerHealth, HitEffect;  ///< configured, not read

  void OnParticleCollision(engine::SceneObject& other) override;
};

}  // namespace game

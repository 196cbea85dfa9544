#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace kits {
class EffectPool;
}  // namespace kits

namespace game {

// The player's car's forward laser: while its button (or the U key) is held the beam shows and
// burns the first laser car on its line, 1 point a frame, with a glow where it burns.
class LaserScript : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> laser;  ///< the beam, shown while firing
  engine::TemplateRef effect;                 ///< the burn, when no effect pool is given
  engine::Handle<kits::EffectPool> effects;   ///< the burn's glow, from the pool (preferred)
  bool gofire = false;

  static constexpr float kRange = 800.0f;
  // Ray height over the car's origin: the nose's height, where a laser car's body is (the
  // origin is half a metre above the road).
  float rise = 0.5f;
  float noseOffset = 2.2f;  ///< metres ahead of the origin, clear of the car's own box
  // More than 0: the beam is a bar along the car's forward from the nose, at most this long,
  // cut to where the laser meets something.
  float beamLength = 0.0f;
  static constexpr float kDamage = 1.0f;  ///< a frame
  static constexpr double kEffectSeconds = 1.0;

  void fire();
  void NoFire();

  void OnFrame() override;
  void OnDeactivate() override;

 private:
  void Burn();
  bool keyHeld_ = false;
};

}  // namespace game

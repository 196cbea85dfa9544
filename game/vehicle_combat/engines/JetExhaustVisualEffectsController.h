#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class ParticleSystem;
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

// A jet's exhaust: its glow parts stretch and its particles run with the exhaust level, which
// eases toward the larger of the cruising amount and the boost amount (each 0..1).
class JetExhaustVisualEffectsController : public engine::Component {
 public:
  float cruisingAmount = 0.0f;
  float boostAmount = 0.0f;
  float level = 0.0f;            ///< what is shown, 0..1
  float levelChangeSpeed = 4.0f;  ///< per second
  std::vector<engine::Handle<engine::SceneObject>> glowParts;  ///< scaled by the level
  std::vector<engine::Handle<engine::ParticleSystem>> exhaustParticles;  ///< emit while the level is up

  void OnFrame() override;

 protected:
  virtual void UpdateAmounts() {}
};

}  // namespace tarsk::kestrel

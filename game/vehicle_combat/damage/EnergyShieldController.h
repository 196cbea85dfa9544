#pragma once
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace tarsk::kestrel {

// The glow of an energy shield where it is struck: up to ten fading hit spots passed to the
// shield's material, and a rim that flares with the strongest of them.
class EnergyShieldController : public engine::Component {
 public:
  struct EffectInstance {
    engine::Vector3 localPosition{0.0f};
    engine::Vector4 color{0.0f};
    double startTime = 0.0;
  };
  static constexpr int kShaderSlots = 10;

  engine::Handle<engine::Renderer> energyShieldMeshRenderer;  ///< defaults to the one on this object
  float effectFadeTime = 1.0f;
  engine::AnimationCurve effectFadeCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  float mergeEffectDistance = 0.0f;
  float overrideEffectThreshold = 0.0f;
  int numEffectSlots = kShaderSlots;
  bool hitAnimatedRimGlow = true;
  float hitAnimatedRimGlowAmount = 0.5f;
  bool detectCollisions = true;
  bool collisionVelocityBasedEffectStrength = true;
  float collisionRelativeVelocityToEffectStrength = 0.1f;
  engine::Vector4 collisionEffectColor{1.0f};
  std::vector<EffectInstance> effectInstances;

  /// Puts a hit spot at a world position: in a free slot, else merged into a near or faint
  /// one, else dropped.
  virtual void ShowEffect(const engine::Vector3& effectPosition, const engine::Vector4& effectColor);
  virtual void UpdateEffects();

  void OnCreate() override;
  void OnFrame() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 protected:
  engine::Renderer* ShieldRenderer() const;
};

}  // namespace tarsk::kestrel

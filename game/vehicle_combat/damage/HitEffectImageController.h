#pragma once
#include <array>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "game/loadout/ModuleManager.h"
#include "game/vehicle_combat/damage/Damageable.h"

namespace engine {
class Image;
}  // namespace engine

namespace tarsk::kestrel {

// The screen flash when the player's vehicle is hit: an image tinted with the struck part's
// health colour, brighter for bigger hits, fading over a short time. Overlapping flashes show
// the strongest of their fading values, in the colour of the latest hit.
class HitEffectImageController : public ModuleManager {
 public:
  engine::Vector4 defaultColor{1.0f};
  engine::Vector4 m_Color{0.0f};
  float maxEffectDamageValue = 300.0f;
  engine::AnimationCurve damageEffectCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  engine::AnimationCurve colorAmountAnimationCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  float animationTime = 0.75f;
  engine::Handle<engine::Image> hitEffectImage;
  float nextValue = 0.0f;

  /// Listens to a damageable's hits; connecting one twice keeps one subscription.
  void Connect(Damageable& damageable);
  void Disconnect(Damageable& damageable);
  std::size_t RunningFlashes() const { return flashCount_; }

  void OnSceneStart() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnDeactivate() override;
  void OnModuleMounted(Module& module) override;
  void OnModuleUnmounted(Module& module) override;

 private:
  struct Connection {
    engine::Handle<Damageable> damageable;
    Damageable::HealthEvent::Token token = 0;
  };
  void OnDamaged(const Damageable& damageable, float damage);
  void RunFlash(std::size_t index, double now);

  // Running flashes, kept in a fixed array so a hit allocates nothing; a new flash takes the
  // place of the oldest when all are in use (the oldest shows the weakest value).
  static constexpr std::size_t kMaxFlashes = 8;
  std::array<double, kMaxFlashes> flashStarts_{};
  std::size_t flashCount_ = 0;
  std::vector<Connection> connections_;
};

}  // namespace tarsk::kestrel

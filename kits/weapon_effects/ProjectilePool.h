#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/weapon_effects/DamageDelivery.h"
#include "kits/weapon_effects/Projectile.h"

namespace kits {

class EffectPool;

// The shots of a scene, made once as the pool starts (with the scene, or before its first
// frame when added later) and used again and again: firing
// takes a resting one, a spent one goes back, and play never makes or destroys one. Every
// physics step the pool flies all shots in the air. When every shot is in the air, the oldest
// is put away and fired again, so the pool never grows past its capacity. Where a shot ends
// on something, the effect pool (when set) flashes a spark, or a fireball for a shot that
// explodes, and a blast is reported (the game shakes its camera by it).
class ProjectilePool final : public engine::Component {
 public:
  std::size_t capacity = 256;
  engine::Vector4 tracerColour{1.0f, 0.85f, 0.3f, 1.0f};
  float tracerWidth = 0.08f;
  DamageDelivery delivery;  ///< how a hit reaches what was struck
  engine::Handle<EffectPool> effects;
  // Called for each shot that explodes: the centre and the blast's radius.
  std::function<void(const engine::Vector3& centre, float radius)> onBlast;

  // A shot from `from` along `direction`; nullptr before the pool is made, and when every
  // shot is in the air while the pool is flying them (a receiver firing back from a hit).
  Projectile* Fire(const engine::Vector3& from, const engine::Vector3& direction, const ShotSettings& settings,
                   engine::SceneObject* owner);

  std::size_t Size() const { return all_.size(); }  ///< shots made: the capacity, once created
  std::size_t InFlight() const { return flying_.size(); }
  std::uint64_t Fired() const { return serial_; }
  std::uint64_t Recycled() const { return recycled_; }  ///< shots put away early for a new one
  // Resting shots, for tests and the status display.
  std::size_t Resting() const { return resting_.size(); }

  void OnSceneStart() override;
  void OnPhysicsStep() override;

 private:
  Projectile* Take();
  void Impact(const Projectile& shot);

  std::vector<Projectile*> all_;
  std::vector<Projectile*> resting_;
  std::vector<Projectile*> flying_;
  std::uint64_t serial_ = 0;
  std::uint64_t recycled_ = 0;
  bool walking_ = false;
};

}  // namespace kits

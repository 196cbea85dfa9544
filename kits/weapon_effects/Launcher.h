#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/weapon_effects/Projectile.h"

namespace kits {

class BeamEmitter;
class EffectPool;
class ProjectilePool;

// A gun: fires shots from its pool out of its muzzle (its object's position, muzzleOffset
// metres along its forward) at its own rate. Ask it to fire every frame the trigger is held;
// it fires when its rate allows, several times a frame when the rate is above the frame rate.
// A gun that carries a beam as well fires the beam instead while the beam's object is shown,
// so showing one barrel or the other picks what the trigger does.
class Launcher final : public engine::Component {
 public:
  engine::Handle<ProjectilePool> pool;
  engine::Handle<BeamEmitter> beam;  ///< optional; held on instead of shots while it is shown
  engine::Handle<EffectPool> muzzleFlashes;  ///< optional; a spark at the muzzle for each shot
  engine::Handle<engine::SceneObject> owner;  ///< who the shots belong to (never hit by them)
  ShotSettings shot;
  float fireRate = 10.0f;      ///< shots per second
  float spread = 0.0f;         ///< degrees off the aim at most, at random
  float muzzleOffset = 0.5f;   ///< metres
  int maxShotsPerCall = 4;
  bool crosshair = true;       ///< shows its aim marker (the game's HUD reads this)

  // Fires along the muzzle's forward when the rate allows; the number of shots fired (a beam
  // held on counts as one).
  int Fire();
  // The same towards a point.
  int FireAt(const engine::Vector3& point);

  engine::Vector3 Muzzle() const;
  // The beam is shown: the trigger holds it rather than firing shots.
  bool BeamReady() const;

 private:
  int FireAlong(const engine::Vector3& direction);
  engine::Vector3 Spread(const engine::Vector3& direction);

  double nextShot_ = -1.0;
  double lastCall_ = -1.0;
  bool primed_ = false;
  std::uint32_t rng_ = 2463534242u;
};

}  // namespace kits

#pragma once
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/weapon_effects/DamageDelivery.h"

namespace engine {
class LineRenderer;
}  // namespace engine

namespace kits {

// What a launcher gives a shot.
struct ShotSettings {
  float speed = 150.0f;       ///< m/s at the muzzle
  float range = 120.0f;       ///< metres flown before it is spent
  int damage = 10;
  float radius = 0.0f;        ///< 0: a ray; more: a ball swept along its path
  float gravityScale = 0.0f;  ///< share of the world's gravity that bends its path
  float tracerLength = 3.0f;  ///< metres of the streak drawn behind it
  float blastRadius = 0.0f;   ///< more than 0: it explodes where it hits, damaging round it
  // Also strikes trigger colliders that ride on a body (walkers moved by their agent), which
  // a shot otherwise passes; bare trigger volumes are passed either way.
  bool strikesBodyTriggers = false;
  engine::LayerMask mask = engine::LayerMasks::kDefaultRaycast;
};

// One shot of a pool: flies in straight steps (bent by gravity if asked), each step a ray or a
// sphere sweep against the physics world, and ends at the first thing it hits (its owner and
// the owner's parts excepted), handing that one hit on, or when its range is flown. A streak
// behind it shows where it goes.
class Projectile final : public engine::Component {
 public:
  void Launch(const engine::Vector3& from, const engine::Vector3& direction, const ShotSettings& settings,
              engine::SceneObject* owner, std::uint64_t serial);
  // One physics step; false once it is spent (hit or out of range).
  bool Fly(float dt, const DamageDelivery& deliver);
  // Put away: the streak goes.
  void End();

  bool InFlight() const { return flying_; }
  // It ended on something (rather than running out of range); where, and what it was given.
  bool Struck() const { return struck_; }
  const ShotSettings& Settings() const { return settings_; }
  std::uint64_t Serial() const { return serial_; }
  const engine::Vector3& Position() const { return position_; }
  const engine::Vector3& Velocity() const { return velocity_; }
  engine::SceneObject* Shooter() const { return owner_.Get(); }  ///< who fired it

 private:
  bool IsOwners(const engine::Transform* t) const;
  void ShowTracer(const engine::Vector3& head);
  engine::LineRenderer* Tracer();

  ShotSettings settings_;
  engine::Vector3 start_{0.0f};
  engine::Vector3 position_{0.0f};
  engine::Vector3 velocity_{0.0f};
  float flown_ = 0.0f;
  bool flying_ = false;
  bool struck_ = false;
  std::uint64_t serial_ = 0;
  engine::Handle<engine::SceneObject> owner_;
  engine::LineRenderer* tracer_ = nullptr;
};

}  // namespace kits

/*
 * Turns a trigger held over many frames into either a steady beam or shots spaced by the fire
 * rate. Both public firing calls end in FireAlong, which gives a ready beam precedence and
 * otherwise fires every shot now due, each bent by Spread and drawn from the pool. The schedule
 * kept between calls ties the rate to time rather than to the number of calls.
 */
#include "kits/weapon_effects/Launcher.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "kits/weapon_effects/BeamEmitter.h"
#include "kits/weapon_effects/EffectPool.h"
#include "kits/weapon_effects/ProjectilePool.h"

namespace kits {

using engine::Vector3;

Vector3 Launcher::Muzzle() const { return GetTransform().Position() + GetTransform().Forward() * muzzleOffset; }

int Launcher::Fire() { return FireAlong(GetTransform().Forward()); }

int Launcher::FireAt(const Vector3& point) { return FireAlong(point - Muzzle()); }

Vector3 Launcher::Spread(const Vector3& direction) {
  if (!(spread > 0.0f)) return direction;
  auto next = [this] {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return static_cast<float>(rng_ % 100000u) / 100000.0f;
  };
  const Vector3 dir = glm::normalize(direction);
  const Vector3 side = std::abs(dir.y) < 0.99f ? glm::normalize(glm::cross(engine::kUp, dir)) : engine::kRight;
  const Vector3 up = glm::cross(dir, side);
  // The square root spreads shots evenly over the circle instead of bunching them at the centre: a
  // draw of 0.25 gives half the full angle.
  const float angle = glm::radians(spread) * std::sqrt(next());
  const float around = 6.2831853f * next();
  return glm::normalize(dir + (side * std::cos(around) + up * std::sin(around)) * std::tan(angle));
}

bool Launcher::BeamReady() const {
  const BeamEmitter* b = beam.Get();
  return b != nullptr && b->IsActiveAndEnabled();
}

int Launcher::FireAlong(const Vector3& direction) {
  if (BeamReady()) {
    beam->Hold(direction);
    return 1;
  }
  ProjectilePool* shots = pool.Get();
  // Written as negated comparisons so that NaN is refused too; Spread could not normalise a zero
  // direction.
  if (shots == nullptr || !(fireRate > 0.0f) || !(glm::length(direction) > 1e-6f)) return 0;
  const double now = engine::Time::SinceStart();
  const double interval = 1.0 / static_cast<double>(fireRate);
  // Idle (not asked since the frame before), the first shot goes at once; shots not fired
  // while idle are not saved up, nor more than a frame's worth while the trigger is held.
  const double frame = std::max(static_cast<double>(engine::Time::DeltaTime()), interval);
  if (!primed_ || now - lastCall_ > frame + 1e-6 || nextShot_ < now - frame) nextShot_ = now;
  primed_ = true;
  lastCall_ = now;
  int fired = 0;
  while (nextShot_ <= now + 1e-9 && fired < maxShotsPerCall) {
    if (shots->Fire(Muzzle(), Spread(direction), shot, owner.Get()) == nullptr) break;
    if (EffectPool* flashes = muzzleFlashes.Get()) flashes->Play(EffectPool::Kind::Spark, Muzzle(), 0.45f);
    // Stepping from the due time, not from now, carries the remainder over, so 120 shots a second
    // at 60 frames gives two a frame.
    nextShot_ += interval;
    ++fired;
  }
  return fired;
}

}  // namespace kits

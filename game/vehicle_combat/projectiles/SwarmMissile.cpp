#include "game/vehicle_combat/projectiles/SwarmMissile.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "game/vehicle_combat/radar/TargetLocker.h"
#include "game/vehicle_combat/radar/Trackable.h"
#include "game/vehicle_combat/weapons/TargetLeader.h"

namespace tarsk::kestrel {

void SwarmMissile::OnActivate() {
  Missile::OnActivate();
  // A fresh stretch of noise each launch, pooled reuse included, so no two weave alike.
  randomTimeOffset = engine::Random::Range(0.0f, 1000.0f);
  startTime = engine::Time::SinceStart();
  course_ = shown_ = GetTransform().Rotation();
}

float SwarmMissile::SwarmAmount(float distance, float elapsed) const {
  // A zero fade time ends the weave at once (the division gives -inf or NaN, which clamp to 0).
  const float fresh = engine::Clamp01(1.0f - elapsed / swarmFadeTime);
  float far = 1.0f;
  if (!(distance > swarmFadeDistance)) far = swarmFadeDistance > 0.0f ? distance / swarmFadeDistance : 0.0f;
  const float amount = far * fresh;
  return amount > 0.0f ? amount : 0.0f;  // also catches NaN
}

void SwarmMissile::MovementUpdate() {
  if (Detonating()) return;
  engine::Transform& t = GetTransform();
  // Turned by someone else (a launcher re-aiming it): that is the new course.
  if (engine::AngleDegrees(t.Rotation(), shown_) > 1e-3f) course_ = t.Rotation();
  t.SetRotation(course_);
  const radar::TargetLocker* locker = targetLocker.Get();
  const radar::Trackable* target = locker != nullptr ? locker->Target() : nullptr;
  if (target != nullptr && locker->GetLockState() == radar::LockState::Locked) {
    const engine::Vector3 targetPosition = target->GetTransform().Position();
    TurnToward(TargetLeader::GetLeadPosition(t.Position(), Speed(), targetPosition, target->Velocity()));
    Swarm(targetPosition);
  } else {
    course_ = t.Rotation();
  }
  shown_ = t.Rotation();
  RigidbodyProjectile::MovementUpdate();  // along the nose as drawn
}

void SwarmMissile::Swarm(const engine::Vector3& targetPosition) {
  engine::Transform& t = GetTransform();
  const double now = engine::Time::SinceStart();
  const engine::Vector3 toTarget = targetPosition - t.Position();
  const float a = SwarmAmount(glm::length(toTarget), static_cast<float>(now - startTime));

  // Pull the course toward the target as the weave fades.
  const float c = engine::Clamp01((1.0f - a) * guidanceSteeringPower * engine::Time::DeltaTime());
  const engine::Vector3 forward = t.Forward();
  const engine::Vector3 heading = forward + (engine::Normalized(toTarget) - forward) * c;
  if (glm::length(heading) > 1e-5f) course_ = engine::LookRotation(heading);
  else course_ = t.Rotation();

  const float s = static_cast<float>((now + static_cast<double>(randomTimeOffset)) * swarmFrequency);
  const float amount = maxSwarmAmount * a;
  const engine::Vector3 wobble(amount * (engine::PerlinNoise(s, 0.2f) - 0.5f),
                               amount * (engine::PerlinNoise(s, 0.5f) - 0.5f),
                               amount * (engine::PerlinNoise(s, 0.8f) - 0.5f));
  t.SetRotation(engine::EulerToQuaternion(wobble) * course_);
}

}  // namespace tarsk::kestrel

#pragma once
#include <vector>

#include "engine/scene/Handle.h"
#include "game/vehicle_combat/projectiles/PIDController3D.h"
#include "game/vehicle_combat/projectiles/RigidbodyProjectile.h"
#include "game/vehicle_combat/projectiles/TargetProximityTriggerMode.h"
#include "game/vehicle_combat/radar/LockState.h"

namespace engine {
class Collider;
}  // namespace engine

namespace tarsk::kestrel {

namespace radar {
class TargetLocker;
class Trackable;
}  // namespace radar

// A guided projectile. While its own locker holds the target its PID turns it toward the intercept
// point: the pitch and yaw control values, held to -1..1 as steering inputs, turn it at up to
// `maxTurnRate` degrees a second (the part a vehicle engine plays for engine-driven missiles). Its
// proximity fuse goes off in range or at closest approach; a lost lock leaves it flying straight
// and detonating `noLockLifetime` seconds later.
class Missile : public RigidbodyProjectile {
 public:
  float noLockLifetime = 4.0f;  ///< seconds
  TargetProximityTriggerMode triggerMode = TargetProximityTriggerMode::OnDistanceIncrease;
  float triggerDistance = 49.0f;
  bool targetWasInsideTrigger = false;
  bool triggered = false;
  float maxTurnRate = 180.0f;  ///< degrees per second at full steering input
  PIDController3D steeringPIDController;
  engine::Handle<radar::TargetLocker> targetLocker;
  bool locked = false;

  float Range() const override;
  virtual void SetTarget(radar::Trackable* target);
  virtual void SetLockState(radar::LockState state);
  virtual void CheckTrigger();
  virtual float GetClosestDistanceToTarget(float timeProjection, const engine::Collider& targetCollider) const;

  void OnCreate() override;
  void OnActivate() override;
  void OnFrame() override;
  void MovementUpdate() override;

 protected:
  // Pitch and yaw toward a point through the PID, roll held level.
  void TurnToward(const engine::Vector3& point);

 private:
  engine::Vector3 OwnVelocity() const;
  void Trigger();

  std::vector<engine::Collider*> nearBuffer_;
};

}  // namespace tarsk::kestrel

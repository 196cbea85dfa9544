#pragma once
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/projectiles/Projectile.h"
#include "game/vehicle_combat/projectiles/ProjectilePropulsionType.h"

namespace tarsk::kestrel {

// A projectile with a physics body: launched with its forward velocity, then either moved at
// `speed` or pushed each physics step by a forward force.
class RigidbodyProjectile : public Projectile {
 public:
  engine::Handle<engine::Rigidbody> m_Rigidbody;
  ProjectilePropulsionType propulsionType = ProjectilePropulsionType::Speed;
  float force = 500.0f;
  bool setKinematicOnCollision = true;

  engine::Rigidbody* Rigidbody() const { return m_Rigidbody.Get(); }

  // Force propulsion settles at force ÷ mass ÷ drag; a body without drag never settles and reads
  // +infinity, which lead computations then treat as instant.
  float Speed() const override;
  void AddVelocity(const engine::Vector3& velocity) override;
  void OnCollision(const engine::RaycastHit& hit) override;
  void MovementUpdate() override;
  virtual void SetRigidbodyKinematic();
  virtual void SetRigidbodyNonKinematic();
  virtual void MovementFixedUpdate();

  void OnCreate() override;
  void OnActivate() override;
  void OnPhysicsStep() override { MovementFixedUpdate(); }
};

}  // namespace tarsk::kestrel

#pragma once
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/engines/Engines.h"
#include "game/vehicle_combat/resources/ResourceHandler.h"

namespace engine {
class Rigidbody;
}  // namespace engine

namespace tarsk::kestrel {

// A six-axis engine that pushes its rigid body with forces and torques: flying vehicles and
// guided missiles. Forces are per axis in the body's frame; a boosted axis pushes with its boost
// force while its boost resources last.
class VehicleEngines3D : public Engines {
 public:
  engine::Handle<engine::Rigidbody> m_rigidbody;  ///< found on creation when unset
  engine::Vector3 maxMovementForces{400.0f, 400.0f, 400.0f};
  engine::Vector3 maxSteeringForces{16.0f, 16.0f, 25.0f};
  engine::Vector3 maxBoostForces{800.0f, 800.0f, 800.0f};
  float movementInputResponseSpeed = 5.0f;
  engine::Vector3 currentMovementForcesByAxis{0.0f};
  engine::AnimationCurve steeringBySpeedCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
  float boostSteeringCoefficient = 1.0f;
  std::vector<resource_system::ResourceHandler> boostResourceHandlers;

  /// The body set-up a new engine expects: no gravity, mass 1, drag 3, angular drag 4.
  static void SetUpDefaultBody(engine::Rigidbody& body);

  engine::Rigidbody* Rigidbody() const { return m_rigidbody.Get(); }
  const engine::Vector3& MaxMovementForces() const { return maxMovementForces; }
  const engine::Vector3& MaxSteeringForces() const { return maxSteeringForces; }
  const engine::Vector3& MaxBoostForces() const { return maxBoostForces; }
  void SetRigidbodyKinematic(bool kinematic);

  virtual engine::Vector3 GetCurrentMaxSteeringForces() const { return maxSteeringForces; }
  virtual engine::Vector3 GetCurrentMaxMovementForces() const { return maxMovementForces; }
  virtual engine::Vector3 GetCurrentMaxBoostForces() const { return maxBoostForces; }
  engine::Vector3 GetDefaultMaxSpeedByAxis(bool withBoost) const override;
  engine::Vector3 GetCurrentMaxSpeedByAxis(bool withBoost) const override;
  virtual void SetSpeed(const engine::Vector3& speed);
  virtual void SetSpeedXAxis(float speed);
  virtual void SetSpeedYAxis(float speed);
  virtual void SetSpeedZAxis(float speed);
  void SetBoostInputs(const engine::Vector3& inputs) override;

  // Conversions between a steady force and the speed it holds against the body's drag, over
  // one physics step. A zero drag, mass or divisor gives 0 rather than an infinity.
  static float GetSpeedFromForce(float force, const engine::Rigidbody& body);
  static float GetForceForSpeed(float speed, const engine::Rigidbody& body);
  static float GetAngularSpeedFromTorque(float torque, const engine::Rigidbody& body);
  static float GetTorqueForAngularSpeed(float angularSpeed, const engine::Rigidbody& body);

  void OnCreate() override;
  void OnFrame() override;
  void OnPhysicsStep() override;

 private:
  bool BoostReady() const;
  void SetSpeedOnAxis(int axis, float speed);
};

}  // namespace tarsk::kestrel

#pragma once
#include "engine/physics/Collider.h"
#include "engine/physics/WheelHit.h"

namespace engine {

// A ray-cast wheel for vehicles: each physics step it probes down from its object for the
// ground and pushes its body with a spring-damper suspension, drive, brake and side grip.
// Its sphere takes part in triggers (so a trigger knows a wheel touched it) but pushes
// nothing and is not seen by queries.
class WheelCollider final : public Collider {
 public:
  float radius = 0.5f;
  float suspensionDistance = 0.3f;
  float spring = 35000.0f;
  float damper = 4500.0f;
  float sidewaysStiffness = 1.0f;
  float motorTorque = 0.0f;  // newton metres, positive drives forward
  float brakeTorque = 0.0f;
  float steerAngle = 0.0f;   // degrees about the body's up

  bool IsGrounded() const { return grounded_; }
  bool GetGroundHit(WheelHit& hit) const;
  float Rpm() const { return rpm_; }

  void OnPhysicsStep() override;

 protected:
  std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) const override;
  Vector3 LocalClosestPoint(const Vector3& local, const Vector3& scale) const override;
  bool JoinsBody() const override { return false; }
  bool ReportsCollisions() const override { return false; }
  bool HasContactResponse() const override { return false; }

 private:
  bool grounded_ = false;
  WheelHit hit_;
  float lastCompression_ = -1.0f;  // below 0: no probe to measure the spring's speed from yet
  float rpm_ = 0.0f;
};

}  // namespace engine

#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kits {

// A drivable car on four ground probes: each wheel casts a ray down each physics step, the
// body rides at the average suspension height and tilts to the ground under the wheels, so
// it climbs ramps and drops off edges. Engine and brake torque set how fast the speed comes
// and goes; steering turns the car in proportion to its speed. Controls: "Vertical" throttle
// and reverse, "Horizontal" steering, "Jump" handbrake.
class CarController : public engine::Component {
 public:
  float topSpeed = 120.0f;      ///< km/h
  float engineTorque = 12.0f;   ///< metres per second gained per second at full throttle
  float brakeTorque = 25.0f;    ///< metres per second lost per second while braking
  float maxSteerAngle = 35.0f;  ///< degrees of the front wheels
  float wheelBase = 2.6f;       ///< metres between the axles
  float trackWidth = 1.6f;
  float rideHeight = 0.5f;      ///< body origin above the ground
  float gravity = 20.0f;
  bool canControl = true;       ///< reads the player's controls
  bool isPlayerVehicle = true;  ///< counts as the player's vehicle for the scene manager

  // Controls from code (tests, autoplay, the gas button).
  void SetInput(float throttle, float steer, bool handbrake = false);
  void ClearInput() { overrideActive_ = false; }
  void PressGas(bool pressed) { gasPressed_ = pressed; }

  // Forward speed, metres per second (negative in reverse).
  float ForwardSpeed() const { return speed_; }
  float SpeedKmh() const { return speed_ * 3.6f; }
  bool IsGrounded() const { return grounded_; }

  void OnActivate() override;
  void OnPhysicsStep() override;

 private:
  bool Probe(const engine::Vector3& wheel, float& groundY) const;

  float speed_ = 0.0f;
  float verticalSpeed_ = 0.0f;
  bool grounded_ = false;
  bool overrideActive_ = false;
  bool gasPressed_ = false;
  float throttle_ = 0.0f;
  float steer_ = 0.0f;
  bool handbrake_ = false;
};

}  // namespace kits

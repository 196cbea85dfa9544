#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "kits/control/ControlSource.h"

namespace engine {
class Rigidbody;
class WheelCollider;
}  // namespace engine

namespace kits {

// A drivable car: a rigid body on its object carried by the wheel colliders under it. Each
// physics step it shares the engine torque out to the wheels (faded out towards the top
// speed), brakes when the throttle pulls against the direction of travel or the handbrake is
// on, and steers the wheels ahead of the body's centre, less the faster it goes. It reads only
// its ControlState: throttle (gas, and reverse), steer and handbrake; the player's (W/S, A/D,
// Space, the on-screen stick) unless code drives it.
class CarController : public engine::Component {
 public:
  float topSpeed = 120.0f;       ///< km/h forward; reverse tops out at a third of it
  float engineTorque = 8000.0f;  ///< newton metres at full throttle, shared by all wheels
  float brakeTorque = 12000.0f;  ///< newton metres at full brake, shared by all wheels
  float maxSteerAngle = 35.0f;   ///< degrees of the front wheels at a standstill
  /// Degrees of the front wheels at the top speed: the lock narrows with speed, as a driver's
  /// hands do, so full lock at speed turns the car instead of throwing it over.
  float topSpeedSteerAngle = 6.0f;
  /// Arcade stability about the car's length: how hard it is turned back toward upright (per
  /// radian of roll, radians per second squared) and how fast a roll is damped (per second).
  /// Zero for plain physics.
  float rollAssist = 14.0f;
  float rollDamping = 5.0f;
  bool canControl = true;        ///< follows the player's controls when no code drives it
  bool isPlayerVehicle = true;   ///< counts as the player's vehicle for the scene manager

  // Controls from code (AI, autoplay, tests): used instead of the player's until Release().
  void Drive(const ControlState& controls) { controls_.Drive(controls); }
  void Release() { controls_.Release(); }
  bool IsDriven() const { return controls_.IsDriven(); }
  // The same for just the pedals and the wheel.
  void SetInput(float throttle, float steer, bool handbrake = false);
  void ClearInput() { Release(); }
  // The gas button: full throttle while pressed, whoever drives.
  void PressGas(bool pressed) { gasPressed_ = pressed; }

  // Forward speed, metres per second (negative in reverse).
  float ForwardSpeed() const;
  float SpeedKmh() const { return ForwardSpeed() * 3.6f; }
  // At least one wheel touches the ground.
  bool IsGrounded() const;
  // Degrees of the front wheels at full steer, at a forward speed in metres per second.
  float SteerLimit(float speed) const;

  void OnActivate() override;
  void OnPhysicsStep() override;

 private:
  engine::Rigidbody& Body() const;
  std::vector<engine::WheelCollider*> Wheels() const;

  ControlSource controls_;
  bool gasPressed_ = false;
};

}  // namespace kits

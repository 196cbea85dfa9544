#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "game/vehicle_combat/Event.h"

namespace tarsk::kestrel {

// The input store every vehicle engine shares: steering (pitch, yaw, roll), movement (strafe,
// lift, forward) and boost, each clamped, and whether the engines run. Derived engines turn the
// inputs into motion.
class Engines : public engine::Component {
 public:
  bool enginesActivated = false;
  Event<> onEnginesActivated;
  Event<> onEnginesDeactivated;
  bool controlsDisabled = false;  ///< every set or increment of inputs is ignored
  bool activateEnginesAtStart = true;
  engine::Vector3 steeringInputs{0.0f};
  engine::Vector3 movementInputs{0.0f};
  engine::Vector3 boostInputs{0.0f};
  engine::Vector3 minMovementInputs{-1.0f, -1.0f, -0.1f};
  engine::Vector3 maxMovementInputs{1.0f, 1.0f, 1.0f};

  bool EnginesActivated() const { return enginesActivated; }
  const engine::Vector3& SteeringInputs() const { return steeringInputs; }
  const engine::Vector3& MovementInputs() const { return movementInputs; }
  const engine::Vector3& BoostInputs() const { return boostInputs; }
  const engine::Vector3& MinMovementInputs() const { return minMovementInputs; }
  const engine::Vector3& MaxMovementInputs() const { return maxMovementInputs; }
  bool ControlsDisabled() const { return controlsDisabled; }
  void SetControlsDisabled(bool disabled) { controlsDisabled = disabled; }
  bool ActivateEnginesAtStart() const { return activateEnginesAtStart; }
  void SetActivateEnginesAtStart(bool activate) { activateEnginesAtStart = activate; }

  virtual void ClearInputs();
  virtual void SetEngineActivation(bool activate);
  virtual void SetMovementInputs(const engine::Vector3& inputs);
  virtual void IncrementMovementInputs(const engine::Vector3& delta);
  virtual void SetSteeringInputs(const engine::Vector3& inputs);
  virtual void IncrementSteeringInputs(const engine::Vector3& delta);
  virtual void SetBoostInputs(const engine::Vector3& inputs);
  virtual void ClearAllInputs();
  /// Zero here; force-driven engines work it out from their forces and body.
  virtual engine::Vector3 GetDefaultMaxSpeedByAxis(bool withBoost) const;
  virtual engine::Vector3 GetCurrentMaxSpeedByAxis(bool withBoost) const;
  void SetMovementInputLimits(const engine::Vector3& min, const engine::Vector3& max);

  void OnSceneStart() override;

 protected:
  static engine::Vector3 ClampEach(const engine::Vector3& v, const engine::Vector3& min, const engine::Vector3& max);
};

}  // namespace tarsk::kestrel

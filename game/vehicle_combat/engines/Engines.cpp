/*
 * Holds the clamped inputs and running state that derived engines read. Setters and increments
 * respect controlsDisabled, while clearing and switching off write the fields directly and so work
 * with the controls disabled.
 */
#include "game/vehicle_combat/engines/Engines.h"

#include "engine/core/MathUtil.h"

namespace tarsk::kestrel {

using engine::Vector3;

Vector3 Engines::ClampEach(const Vector3& v, const Vector3& min, const Vector3& max) {
  return {engine::Clamp(v.x, min.x, max.x), engine::Clamp(v.y, min.y, max.y), engine::Clamp(v.z, min.z, max.z)};
}

void Engines::OnSceneStart() {
  if (activateEnginesAtStart) SetEngineActivation(true);
}

void Engines::ClearInputs() {
  steeringInputs = movementInputs = boostInputs = Vector3(0.0f);
}

void Engines::ClearAllInputs() { ClearInputs(); }

void Engines::SetEngineActivation(bool activate) {
  // Asking for the state already held raises no event and leaves the inputs alone.
  if (activate == enginesActivated) return;
  enginesActivated = activate;
  if (!activate) {
    // Boost is kept: it is what the boost resources were last asked for.
    steeringInputs = Vector3(0.0f);
    movementInputs = Vector3(0.0f);
    onEnginesDeactivated.Invoke();
  } else {
    onEnginesActivated.Invoke();
  }
}

void Engines::SetMovementInputs(const Vector3& inputs) {
  // Disabled controls keep the last inputs; they are not zeroed.
  if (controlsDisabled) return;
  movementInputs = ClampEach(inputs, minMovementInputs, maxMovementInputs);
}

// Goes through the virtual setter, so the disabled check, the limits and any override apply here
// too: 0.9 plus 0.3 is stored as 1 under the default maximum.
void Engines::IncrementMovementInputs(const Vector3& delta) { SetMovementInputs(movementInputs + delta); }

void Engines::SetSteeringInputs(const Vector3& inputs) {
  if (controlsDisabled) return;
  steeringInputs = ClampEach(inputs, Vector3(-1.0f), Vector3(1.0f));
}

void Engines::IncrementSteeringInputs(const Vector3& delta) { SetSteeringInputs(steeringInputs + delta); }

void Engines::SetBoostInputs(const Vector3& inputs) {
  if (controlsDisabled) return;
  boostInputs = ClampEach(inputs, Vector3(-1.0f), Vector3(1.0f));
}

Vector3 Engines::GetDefaultMaxSpeedByAxis(bool) const { return Vector3(0.0f); }
Vector3 Engines::GetCurrentMaxSpeedByAxis(bool) const { return Vector3(0.0f); }

// Movement already stored is not clamped again; new limits count from the next set or increment.
void Engines::SetMovementInputLimits(const Vector3& min, const Vector3& max) {
  minMovementInputs = min;
  maxMovementInputs = max;
}

}  // namespace tarsk::kestrel

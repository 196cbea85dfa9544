/*
 * Bundles three independent controllers so that a caller feeds errors axis by axis and reads the
 * result as one vector.
 */
#pragma once
#include "engine/core/Math.h"
#include "game/vehicle_combat/projectiles/PIDController.h"

namespace tarsk::kestrel {

// Steering feedback on three axes: x pitch, y yaw, z roll.
struct PIDController3D {
  PIDController controllerXAxis;
  PIDController controllerYAxis;
  PIDController controllerZAxis;

  // An axis other than 0, 1 or 2 changes nothing.
  void SetError(int axis, float error, float errorChangeRate) {
    if (axis == 0) controllerXAxis.SetError(error, errorChangeRate);
    if (axis == 1) controllerYAxis.SetError(error, errorChangeRate);
    if (axis == 2) controllerZAxis.SetError(error, errorChangeRate);
  }
  engine::Vector3 GetControlValues() const {
    return {controllerXAxis.GetControlValue(), controllerYAxis.GetControlValue(), controllerZAxis.GetControlValue()};
  }
  // Applies to the three axes at once, and affects both later SetError calls and the values read
  // back.
  void SetIntegralInfluence(float influence) {
    controllerXAxis.integralInfluence = influence;
    controllerYAxis.integralInfluence = influence;
    controllerZAxis.integralInfluence = influence;
  }
};

}  // namespace tarsk::kestrel

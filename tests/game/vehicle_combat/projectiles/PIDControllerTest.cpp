/*
 * Checks the controller arithmetic by hand-worked numbers, first the sum, clamp and gating of one
 * axis, then that three axes stay separate.
 */
#include <gtest/gtest.h>

#include "game/vehicle_combat/projectiles/PIDController3D.h"

using tarsk::kestrel::PIDController;
using tarsk::kestrel::PIDController3D;

TEST(KitPIDController, SumsItsTermsAndHoldsTheIntegralWithinOne) {
  PIDController pid;
  pid.proportionalCoefficient = 0.1f;
  pid.integralCoefficient = 0.4f;
  pid.derivativeCoefficient = 0.5f;
  pid.SetError(2.0f, -1.0f);  // P 0.2, I 0.8, D -0.5
  EXPECT_FLOAT_EQ(pid.GetControlValue(), 0.2f + 0.8f - 0.5f);
  pid.SetError(2.0f, 0.0f);  // I would be 1.6: held at 1
  EXPECT_FLOAT_EQ(pid.integralValue, 1.0f);
  pid.integralInfluence = 0.0f;  // off target: the integral neither grows nor counts
  pid.SetError(-5.0f, 0.0f);
  EXPECT_FLOAT_EQ(pid.integralValue, 1.0f);
  // Only the proportional term is left: 0.1 × -5 = -0.5, although the stored integral is still 1.
  EXPECT_FLOAT_EQ(pid.GetControlValue(), -0.5f);
}

TEST(KitPIDController, TheThreeAxisControllerRoutesEachAxis) {
  PIDController3D pid;
  pid.SetError(0, 10.0f, 0.0f);
  pid.SetError(1, -20.0f, 0.0f);
  pid.SetError(2, 30.0f, 0.0f);
  // Default gains yield 0.01 of each error; unequal sizes and one negative sign would expose
  // swapped axes.
  const engine::Vector3 v = pid.GetControlValues();
  EXPECT_FLOAT_EQ(v.x, 0.1f);
  EXPECT_FLOAT_EQ(v.y, -0.2f);
  EXPECT_FLOAT_EQ(v.z, 0.3f);
}

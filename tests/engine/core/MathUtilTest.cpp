/*
 * Pins down the engine's maths helpers, from scalar comparison and interpolation through vectors,
 * rotations, noise and colour conversion to animation curves and gradients. Besides ordinary
 * values, the tests feed in NaN, zero lengths, huge numbers and keys out of order, and fix the
 * result each must give. Most call plain functions and need no setup; the look rotation test also
 * loads a scene, because it compares against a live Transform.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Gradient.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/World.h"
#include "tests/support/TestContext.h"

using namespace engine;

namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// Compares the angle between the two, not their components, since q and -q differ in all four yet
// turn things alike.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
  EXPECT_LT(AngleDegrees(a, b), 0.01f) << "angle " << AngleDegrees(a, b);
}

}  // namespace

// The allowed gap grows with the values: near 1 it lies between 5e-7 and 2e-6, while at 1e6 a gap
// of 0.5 passes and 2 fails. Close to zero a relative gap shrinks to nothing, so a few denormal
// steps are allowed instead.
TEST(MathUtil, ApproximatelyUsesTheRelativeAndTinyLimits) {
  EXPECT_TRUE(Approximately(0.0f, 0.0f));
  EXPECT_TRUE(Approximately(0.0f, -0.0f));
  EXPECT_TRUE(Approximately(1.0f, 1.0f + 5e-7f));
  EXPECT_FALSE(Approximately(1.0f, 1.0f + 2e-6f));
  EXPECT_TRUE(Approximately(1e6f, 1e6f + 0.5f));
  EXPECT_FALSE(Approximately(1e6f, 1e6f + 2.0f));
  EXPECT_TRUE(Approximately(0.0f, std::numeric_limits<float>::denorm_min()));
  EXPECT_FALSE(Approximately(0.0f, FLT_MIN)) << "FLT_MIN is far above eight denormal steps";
  EXPECT_FALSE(Approximately(kNaN, kNaN));
}

// A comparison with NaN is false, so argument order decides: Min and Max give the second argument
// when either one is NaN, and Clamp, finding NaN neither below nor above its limits, returns it
// unchanged. Swapping the operands inside these helpers would change that.
TEST(MathUtil, ComparisonsKeepTheirOrderForNaN) {
  EXPECT_EQ(Min(kNaN, 1.0f), 1.0f);
  EXPECT_TRUE(std::isnan(Min(1.0f, kNaN)));
  EXPECT_EQ(Max(kNaN, 1.0f), 1.0f);
  EXPECT_TRUE(std::isnan(Clamp(kNaN, 0.0f, 1.0f)));
  EXPECT_EQ(Clamp(-3.0f, 0.0f, 1.0f), 0.0f);
  EXPECT_EQ(Clamp(3.0f, 0.0f, 1.0f), 1.0f);
  EXPECT_EQ(Clamp(7, 0, 5), 5);
  EXPECT_EQ(Clamp01(0.25f), 0.25f);
}

// Repeat's result stays in [0, length), so -10 becomes 350 and an exact multiple becomes 0. Ties
// round to the even neighbour: 2.5 goes down to 2, 3.5 up to 4.
TEST(MathUtil, RepeatAndRounding) {
  EXPECT_FLOAT_EQ(Repeat(370.0f, 360.0f), 10.0f);
  EXPECT_FLOAT_EQ(Repeat(-10.0f, 360.0f), 350.0f);
  EXPECT_FLOAT_EQ(Repeat(720.0f, 360.0f), 0.0f);
  EXPECT_EQ(RoundHalfEven(2.5f), 2.0f);
  EXPECT_EQ(RoundHalfEven(3.5f), 4.0f);
  EXPECT_EQ(RoundHalfEven(-2.5f), -2.0f);
  EXPECT_EQ(RoundHalfEven(2.6f), 3.0f);
}

TEST(MathUtil, LerpAndMoveTowardsNeverOvershoot) {
  EXPECT_EQ(Lerp(10.0f, 20.0f, 1.5f), 20.0f);
  EXPECT_EQ(Lerp(10.0f, 20.0f, -1.0f), 10.0f);
  EXPECT_EQ(LerpUnclamped(10.0f, 20.0f, 1.5f), 25.0f);
  ExpectNear(Lerp(Vector3(0.0f), Vector3(2.0f, 4.0f, 6.0f), 0.5f), {1.0f, 2.0f, 3.0f});
  ExpectNear(Lerp(Vector3(0.0f), Vector3(2.0f), 3.0f), Vector3(2.0f));
  ExpectNear(LerpUnclamped(Vector3(0.0f), Vector3(2.0f), 3.0f), Vector3(6.0f));

  EXPECT_EQ(MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
  EXPECT_EQ(MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
  EXPECT_EQ(MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
  ExpectNear(MoveTowards(Vector3(0.0f), Vector3(10.0f, 0.0f, 0.0f), 4.0f), {4.0f, 0.0f, 0.0f});
  ExpectNear(MoveTowards(Vector3(0.0f), Vector3(1.0f, 1.0f, 0.0f), 4.0f), {1.0f, 1.0f, 0.0f});
  // Start equals target and the step is zero, so dividing by the distance would be 0/0.
  ExpectNear(MoveTowards(Vector3(1.0f), Vector3(1.0f), 0.0f), Vector3(1.0f));
}

TEST(MathUtil, VectorHelpersHandleZeroLengths) {
  ExpectNear(Normalized({3.0f, 0.0f, 4.0f}), {0.6f, 0.0f, 0.8f});
  EXPECT_EQ(Normalized({1e-6f, 0.0f, 0.0f}), Vector3(0.0f));
  EXPECT_EQ(Normalized(Vector3(0.0f)), Vector3(0.0f));
  // The normal need not have unit length: the dot product 4 over the squared length 4 gives 1, and
  // 1 * (0, 2, 0) is removed. A zero normal leaves the vector as it was.
  ExpectNear(ProjectOnPlane({1.0f, 2.0f, 3.0f}, {0.0f, 2.0f, 0.0f}), {1.0f, 0.0f, 3.0f});
  ExpectNear(ProjectOnPlane({1.0f, 2.0f, 3.0f}, Vector3(0.0f)), {1.0f, 2.0f, 3.0f});

  EXPECT_NEAR(AngleDegrees(kRight, kForward), 90.0f, 1e-4f);
  EXPECT_NEAR(AngleDegrees(kRight, -kRight), 180.0f, 1e-4f);
  EXPECT_EQ(AngleDegrees(Vector3(0.3f), Vector3(0.3f)), 0.0f) << "clamped dot: no NaN from acos(1.0000001)";
  EXPECT_EQ(AngleDegrees(Vector3(0.0f), kRight), 0.0f);
  EXPECT_EQ(AngleDegrees(Vector3(1e-8f), Vector3(1e-8f, 0.0f, 0.0f)), 0.0f);
  // Squaring 1e30 overflows a float to infinity, yet the angle must still come out right.
  EXPECT_NEAR(AngleDegrees(Vector3(1e30f, 0.0f, 0.0f), Vector3(0.0f, 1e30f, 0.0f)), 90.0f, 1e-4f);
}

TEST(MathUtil, RotationsTurnTheShortWayAndStopAtTheTarget) {
  const Quaternion from = IdentityRotation();
  const Quaternion to = glm::angleAxis(glm::radians(90.0f), kUp);
  EXPECT_NEAR(AngleDegrees(from, to), 90.0f, 1e-3f);
  EXPECT_NEAR(AngleDegrees(from, Slerp(from, to, 0.5f)), 45.0f, 1e-3f);
  ExpectSameRotation(Slerp(from, to, 2.0f), to);
  // -to is the same rotation as to, but blending towards it without flipping the sign would go the
  // long way round, through 270 degrees.
  ExpectSameRotation(Slerp(from, -to, 0.5f), glm::angleAxis(glm::radians(45.0f), kUp));

  EXPECT_NEAR(AngleDegrees(from, RotateTowards(from, to, 30.0f)), 30.0f, 1e-3f);
  EXPECT_NEAR(AngleDegrees(RotateTowards(from, to, 30.0f), to), 60.0f, 1e-3f);
  ExpectSameRotation(RotateTowards(from, to, 500.0f), to);
  ExpectSameRotation(RotateTowards(to, to, 5.0f), to);
}

TEST(MathUtil, LookRotationMatchesTransformLookAt) {
  // Includes straight up and straight down, where the direction is parallel to kUp and their cross
  // product gives no right axis.
  const Vector3 directions[] = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.3f, -0.5f, -2.0f},
                                {0.0f, 1.0f, 0.0f}, {0.0f, -3.0f, 0.0f}, {-1.0f, 2.0f, 0.5f}};
  testing_support::TestContext ctx;
  ctx.LoadScene([](Scene&) {});
  Transform& probe = CreateObject("probe").GetTransform();
  for (const Vector3& d : directions) {
    const Quaternion q = LookRotation(d, kUp);
    // Starts each direction from the same rotation, so the previous LookAt cannot influence this
    // one.
    probe.SetRotation(IdentityRotation());
    probe.LookAt(d);
    ExpectSameRotation(q, probe.Rotation());
    ExpectNear(q * kForward, glm::normalize(d));
    EXPECT_NEAR(glm::dot(q * kRight, kUp), 0.0f, 1e-5f) << "no roll: right stays level";
  }
  ExpectSameRotation(LookRotation(kForward), IdentityRotation());
  ExpectSameRotation(LookRotation(Vector3(0.0f)), IdentityRotation());
  ExpectNear(LookRotation(kForward, Vector3(0.0f)) * kUp, kUp);
  ExpectNear(LookRotation(kForward, kRight) * kUp, kRight);
}

TEST(MathUtil, PerlinNoiseIsSmoothRepeatableAndInRange) {
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 4000; ++i) {
    const float x = static_cast<float>(i) * 0.173f - 300.0f;
    const float y = static_cast<float>(i % 97) * 0.311f;
    const float n = PerlinNoise(x, y);
    ASSERT_GE(n, 0.0f);
    ASSERT_LE(n, 1.0f);
    EXPECT_EQ(n, PerlinNoise(x, y));
    EXPECT_NEAR(n, PerlinNoise(x + 0.001f, y), 0.01f);
    lowest = std::min(lowest, n);
    highest = std::max(highest, n);
  }
  // Guards against noise that passes the range and smoothness checks by staying near the middle.
  EXPECT_LT(lowest, 0.25f);
  EXPECT_GT(highest, 0.75f);
  EXPECT_EQ(PerlinNoise(kNaN, 1.0f), 0.5f);
  // Far beyond the range of an int cell index; a NaN result would fail the comparison too.
  EXPECT_GE(PerlinNoise(1e30f, -1e30f), 0.0f);
}

TEST(MathUtil, HsvRoundTripsAndKeepsHdrValues) {
  const Vector4 colours[] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}, {0.075f, 0.5f, 1, 1},
                             {1, 0, 0.5f, 1}, {0.2f, 0.2f, 0.2f, 1}, {0, 0, 0, 1}, {1, 1, 0, 1}};
  for (const Vector4& c : colours) {
    const Vector3 hsv = RgbToHsv(c);
    const Vector4 back = HsvToRgb(hsv.x, hsv.y, hsv.z);
    EXPECT_NEAR(back.r, c.r, 1e-5f);
    EXPECT_NEAR(back.g, c.g, 1e-5f);
    EXPECT_NEAR(back.b, c.b, 1e-5f);
    EXPECT_EQ(back.a, 1.0f);
  }
  // Red is the largest channel and blue leads green by half the spread, so the hue is -0.5 of a
  // sixth, wrapped to 5.5 / 6 = 11/12.
  ExpectNear(RgbToHsv({1, 0, 0.5f, 1}), {11.0f / 12.0f, 1.0f, 1.0f});
  const Vector4 bright = HsvToRgb(0.0f, 1.0f, 4.0f);
  EXPECT_EQ(bright.r, 4.0f) << "no clamping: HDR colours stay above 1";
  const Vector4 wrapped = HsvToRgb(1.0f, 1.0f, 1.0f);
  EXPECT_NEAR(wrapped.r, 1.0f, 1e-6f);
  EXPECT_NEAR(wrapped.b, 0.0f, 1e-6f) << "hue 1 is red again";
  // Adding 1 to -1e-9 rounds to exactly 1 in float, so a wrapped hue can still land on the upper
  // end.
  EXPECT_NEAR(HsvToRgb(-1e-9f, 1.0f, 1.0f).b, 0.0f, 1e-5f);
}

TEST(AnimationCurve, EvaluatesBetweenKeysAndHoldsOutside) {
  const AnimationCurve fade = AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  EXPECT_FLOAT_EQ(fade.Evaluate(0.25f), 0.75f);
  EXPECT_FLOAT_EQ(fade.Evaluate(0.5f), 0.5f);
  EXPECT_EQ(fade.Evaluate(-3.0f), 1.0f);
  EXPECT_EQ(fade.Evaluate(7.0f), 0.0f);
  EXPECT_EQ(fade.Evaluate(kNaN), 1.0f);

  const AnimationCurve ease = AnimationCurve::EaseInOut(0.0f, 0.0f, 2.0f, 10.0f);
  EXPECT_FLOAT_EQ(ease.Evaluate(1.0f), 5.0f);
  // A straight line would already have reached 1 here.
  EXPECT_LT(ease.Evaluate(0.2f), 1.0f) << "slow start";

  // Keys given out of order; the middle key's tangents bend the curve.
  const AnimationCurve bent({{2.0f, 0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 4.0f, 0.0f, 0.0f}});
  // The keys' tangents are all flat, so halfway between two keys the curve passes their mean: (0 +
  // 4) / 2 = 2.
  EXPECT_FLOAT_EQ(bent.Evaluate(1.0f), 4.0f);
  EXPECT_FLOAT_EQ(bent.Evaluate(0.5f), 2.0f);
  EXPECT_FLOAT_EQ(bent.Evaluate(1.5f), 2.0f);

  // An infinite outgoing tangent makes a step: the first key's value holds right up to the next
  // key's time.
  const AnimationCurve step({{0.0f, 1.0f, 0.0f, std::numeric_limits<float>::infinity()}, {1.0f, 5.0f, 0.0f, 0.0f}});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);

  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
  EXPECT_EQ(AnimationCurve::Constant(0.0f, 1.0f, 3.0f).Evaluate(0.4f), 3.0f);

  AnimationCurve built;
  built.AddLinearKey(0.0f, 0.0f);
  built.AddLinearKey(2.0f, 4.0f);
  // Lands between the two existing keys, whose slopes must then follow their new neighbour: 1 up
  // to time 1 and 3 after it, which gives 1 + 0.5 * 3 = 2.5 at 1.5.
  built.AddLinearKey(1.0f, 1.0f);
  EXPECT_FLOAT_EQ(built.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(built.Evaluate(1.5f), 2.5f);
  ASSERT_EQ(built.Length(), 3u);
  EXPECT_EQ(built.Keys()[1].time, 1.0f);
}

TEST(Gradient, BlendsKeysAndHoldsOutside) {
  const Gradient health({{{0, 1, 0, 1}, 1.0f}, {{1, 0, 0, 1}, 0.0f}, {{1, 1, 0, 0.5f}, 0.5f}});
  EXPECT_EQ(health.Evaluate(0.0f), Vector4(1, 0, 0, 1));
  EXPECT_EQ(health.Evaluate(0.5f), Vector4(1, 1, 0, 0.5f));
  // Halfway between the stops at 0.5 and 1, with alpha blended like the colours: (0.5 + 1) / 2 =
  // 0.75.
  EXPECT_EQ(health.Evaluate(0.75f), Vector4(0.5f, 1, 0, 0.75f));
  EXPECT_EQ(health.Evaluate(-1.0f), Vector4(1, 0, 0, 1));
  EXPECT_EQ(health.Evaluate(2.0f), Vector4(0, 1, 0, 1));
  EXPECT_EQ(Gradient().Evaluate(0.3f), Vector4(1.0f));
  EXPECT_EQ(Gradient::TwoColors(Vector4(0.0f), Vector4(1.0f)).Evaluate(0.25f), Vector4(0.25f));
}

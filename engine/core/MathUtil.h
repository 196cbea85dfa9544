#pragma once
#include "engine/core/Math.h"

// Math helpers with the exact edge-case rules game code relies on (zero-length vectors,
// parallel directions, NaN ordering). GLM supplies the plain vector and quaternion algebra.
namespace engine {

/// |a - b| < max(1e-6 * max(|a|, |b|), 8 * tiny), where tiny is the smallest denormal, or the
/// smallest normal float when the CPU flushes denormals to zero (so 0 ~ 0 always holds).
bool Approximately(float a, float b);

/// Min/Max/Clamp compare in this exact order, so a NaN first argument of Min/Max falls to the
/// other one, and Clamp/Clamp01 hand a NaN value back unchanged.
float Min(float a, float b);  ///< a < b ? a : b
float Max(float a, float b);  ///< a > b ? a : b
float Clamp(float value, float min, float max);
int Clamp(int value, int min, int max);
float Clamp01(float value);
/// t wrapped into [0, length] (also for negative t).
float Repeat(float t, float length);
/// Nearest whole number, ties to even (2.5 -> 2, 3.5 -> 4).
float RoundHalfEven(float value);

float Lerp(float a, float b, float t);  ///< t clamped to [0, 1]
float LerpUnclamped(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);  ///< t clamped to [0, 1]
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t);
Vector4 Lerp(const Vector4& a, const Vector4& b, float t);  ///< colours; t clamped to [0, 1]

/// Steps toward the target by at most maxDelta and never past it.
float MoveTowards(float current, float target, float maxDelta);
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);

/// Unit vector, or the zero vector when the length is below 1e-5.
Vector3 Normalized(const Vector3& v);
/// The part of v lying in the plane with the given normal (v itself for a zero normal).
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
/// Unsigned angle in degrees, 0..180; 0 when |a|·|b| < 1e-15.
float AngleDegrees(const Vector3& a, const Vector3& b);

/// Angle in degrees between two rotations, 0..180 (0 when they are nearly equal).
float AngleDegrees(const Quaternion& a, const Quaternion& b);
/// Spherical interpolation along the shorter arc; t clamped to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
/// Turns from `from` toward `to` by at most maxDegrees, never past it.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
/// Rotation whose +Z points along `forward` and whose +Y leans toward `up`, built the same way
/// as Transform::LookAt. A zero forward gives the identity; an up parallel to forward (or zero)
/// is replaced by world up, or world forward when looking straight up or down.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);

/// Smooth 2D gradient noise in [0, 1]; the same point always gives the same value.
float PerlinNoise(float x, float y);

/// Hue, saturation and value, each 0..1, of an RGB colour (alpha is ignored).
Vector3 RgbToHsv(const Vector4& rgb);
/// RGB colour with alpha 1. Nothing is clamped, so a value above 1 gives an HDR colour.
Vector4 HsvToRgb(float hue, float saturation, float value);

}  // namespace engine

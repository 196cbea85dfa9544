/*
 * Scalar, vector, rotation, noise and colour helpers, several of which settle degenerate input
 * before they divide or normalise. The clamped interpolations limit t through Clamp01, and
 * RotateTowards turns an angle into a fraction for SlerpUnclamped. The noise hashes lattice
 * corners through a permutation table and blends their gradients with a fade curve. The one value
 * computed at run time and kept between calls is the tolerance floor of Approximately.
 */
#include "engine/core/MathUtil.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <limits>

namespace engine {

namespace {

constexpr float kRadToDeg = 57.29577951308232f;

// Eight times the smallest denormal is above zero only if the CPU keeps denormals. If it flushes
// them the product is 0, and eight times the smallest normal float is used instead.
float TinyForApproximately() {
  // volatile keeps the compiler from folding the test: it must see the CPU's real mode.
  volatile float smallest = std::numeric_limits<float>::denorm_min();
  volatile float eight = 8.0f;
  const float product = smallest * eight;
  return product > 0.0f ? product : 8.0f * FLT_MIN;
}

// Ken Perlin's reference permutation, repeated so that lookups need no wrap.
constexpr std::array<unsigned char, 256> kPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps sums such as Perm(xi) + yi + 1, which can reach 511, back into the 256 entries.
int Perm(int i) { return kPermutation[static_cast<std::size_t>(i & 255)]; }

// The curve 6t^5 - 15t^4 + 10t^3 runs from 0 to 1 with zero slope and curvature at both ends, so
// neighbouring noise cells join without a crease.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// Dot product with one of eight unit-ish gradient directions picked by the hash.
float Gradient2(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

}  // namespace

bool Approximately(float a, float b) {
  static const float tiny = TinyForApproximately();
  // The relative part lets 1000000 and 1000000.5 match, as the tolerance there is about 1. The
  // comparison is strict, so the floor is what makes 0 match 0.
  return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), tiny);
}

float Min(float a, float b) { return a < b ? a : b; }
float Max(float a, float b) { return a > b ? a : b; }

float Clamp(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

int Clamp(int value, int min, int max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

// For t = -1 and length 3, floor(-1/3) is -1 and the result is -1 + 3 = 2. The clamp catches
// rounding that lands just outside the range.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }

float RoundHalfEven(float value) { return std::nearbyint(value); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
Vector4 Lerp(const Vector4& a, const Vector4& b, float t) { return a + (b - a) * Clamp01(t); }

float MoveTowards(float current, float target, float maxDelta) {
  // Returning the target itself makes repeated steps land exactly on it instead of stopping a
  // rounding error away.
  if (std::fabs(target - current) <= maxDelta) return target;
  return current + std::copysign(maxDelta, target - current);
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
  const Vector3 toTarget = target - current;
  const float squared = glm::dot(toTarget, toTarget);
  // The zero test protects the division below. The sign test is needed because squaring loses the
  // sign: a step of -5 would otherwise count as reaching a target 3 away, whereas it moves away
  // from the target.
  if (squared == 0.0f || (maxDistanceDelta >= 0.0f && squared <= maxDistanceDelta * maxDistanceDelta)) {
    return target;
  }
  return current + toTarget / std::sqrt(squared) * maxDistanceDelta;
}

Vector3 Normalized(const Vector3& v) {
  const float length = glm::length(v);
  return length > 1e-5f ? v / length : Vector3(0.0f);
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
  const float squared = glm::dot(planeNormal, planeNormal);
  if (squared < FLT_EPSILON) return v;
  // Dividing by the squared length means the normal need not be a unit vector: v = (1, 3, 0) with
  // normal (0, 2, 0) gives 6 / 4 = 1.5, which removes (0, 3, 0).
  return v - planeNormal * (glm::dot(v, planeNormal) / squared);
}

float AngleDegrees(const Vector3& a, const Vector3& b) {
  // In double: the product of two squared lengths leaves the float range quickly.
  const double lengths = std::sqrt(static_cast<double>(glm::dot(a, a)) * static_cast<double>(glm::dot(b, b)));
  if (lengths < 1e-15) return 0.0f;
  double cosine = static_cast<double>(glm::dot(a, b)) / lengths;
  cosine = cosine < -1.0 ? -1.0 : (cosine > 1.0 ? 1.0 : cosine);  // rounding can leave [-1, 1]
  return static_cast<float>(std::acos(cosine)) * kRadToDeg;
}

float AngleDegrees(const Quaternion& a, const Quaternion& b) {
  // A quaternion and its negation are the same rotation, so the absolute value picks the shorter
  // arc. The dot product is the cosine of half the angle, hence the doubling below.
  const float dot = Min(std::fabs(glm::dot(a, b)), 1.0f);
  // Near 1, acos magnifies rounding errors, so angles under roughly 0.16 degrees count as exactly
  // 0, a result RotateTowards tests for.
  if (dot > 1.0f - 1e-6f) return 0.0f;
  return std::acos(dot) * 2.0f * kRadToDeg;
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
  // glm::slerp takes the shorter arc and falls back to a lerp for nearly equal rotations.
  return glm::normalize(glm::slerp(a, b, t));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
  const float angle = AngleDegrees(from, to);
  if (angle == 0.0f) return to;
  // Rotations 90 degrees apart with a limit of 30 give t = 1/3; the Min stops a larger limit from
  // overshooting.
  return SlerpUnclamped(from, to, Min(1.0f, maxDegrees / angle));
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
  if (glm::length(forward) < 1e-6f) return IdentityRotation();
  const Vector3 dir = glm::normalize(forward);
  Vector3 upHint = up;
  const float upLength = glm::length(upHint);
  // An up within about 0.8 degrees of the view line would leave the cross product below too short
  // to normalise reliably. The length is tested first, so a zero up never reaches the division.
  if (upLength < 1e-6f || std::fabs(glm::dot(dir, upHint / upLength)) > 0.9999f) {
    upHint = std::fabs(dir.y) < 0.9f ? kUp : kForward;
  }
  // right = up x forward keeps +X to the right of +Z, as Transform::LookAt does.
  const Vector3 right = glm::normalize(glm::cross(upHint, dir));
  // Both inputs are perpendicular unit vectors, so this product already has length 1.
  const Vector3 trueUp = glm::cross(dir, right);
  return glm::normalize(glm::quat_cast(glm::mat3(right, trueUp, dir)));
}

float PerlinNoise(float x, float y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  // Wrap the lattice cell in float first: casting a huge float to int is undefined.
  const int xi = static_cast<int>(std::fmod(fx, 256.0f) + (fx < 0.0f ? 256.0f : 0.0f)) & 255;
  // fmod keeps the sign, so cell -1 becomes -1 + 256 = 255. Cell -256 becomes 256, which the mask
  // brings back to 0.
  const int yi = static_cast<int>(std::fmod(fy, 256.0f) + (fy < 0.0f ? 256.0f : 0.0f)) & 255;
  const float dx = x - fx;
  const float dy = y - fy;
  const float u = Fade(dx);
  const float v = Fade(dy);
  // Each hash depends only on its corner's wrapped coordinates, so cells that share a corner get
  // the same gradient there and the noise stays continuous.
  const int aa = Perm(Perm(xi) + yi);
  const int ab = Perm(Perm(xi) + yi + 1);
  const int ba = Perm(Perm(xi + 1) + yi);
  const int bb = Perm(Perm(xi + 1) + yi + 1);
  const float bottom = LerpUnclamped(Gradient2(aa, dx, dy), Gradient2(ba, dx - 1.0f, dy), u);
  const float top = LerpUnclamped(Gradient2(ab, dx, dy - 1.0f), Gradient2(bb, dx - 1.0f, dy - 1.0f), u);
  // The raw noise spans about [-1, 1]; map it onto [0, 1].
  return Clamp01((LerpUnclamped(bottom, top, v) + 1.0f) * 0.5f);
}

Vector3 RgbToHsv(const Vector4& rgb) {
  const float r = rgb.r, g = rgb.g, b = rgb.b;
  const float max = std::fmax(r, std::fmax(g, b));
  const float min = std::fmin(r, std::fmin(g, b));
  const float delta = max - min;
  if (delta <= 0.0f) return {0.0f, 0.0f, max};
  float hue;
  // The largest channel sets an offset of 0, 2 or 4 sixths of the wheel. For (1, 0, 0.5) the
  // result is -0.5, then -0.083 after the division by 6, and it wraps to about 0.917.
  if (max == r) {
    hue = (g - b) / delta;
  } else if (max == g) {
    hue = 2.0f + (b - r) / delta;
  } else {
    hue = 4.0f + (r - g) / delta;
  }
  hue /= 6.0f;
  if (hue < 0.0f) hue += 1.0f;
  return {hue, max > 0.0f ? delta / max : 0.0f, max};
}

Vector4 HsvToRgb(float hue, float saturation, float value) {
  if (saturation == 0.0f) return {value, value, value, 1.0f};
  if (!std::isfinite(hue)) hue = 0.0f;
  const float h6 = (hue - std::floor(hue)) * 6.0f;  // hue wraps: 1 is red again
  const float sector = std::floor(h6);
  const float f = h6 - sector;
  // Within a sector p is the low channel, q falls and t rises. Hue 1/12 at full saturation and
  // value has f = 0.5, so t = 0.5 and the colour is (1, 0.5, 0).
  const float p = value * (1.0f - saturation);
  const float q = value * (1.0f - saturation * f);
  const float t = value * (1.0f - saturation * (1.0f - f));
  // A hue just below a whole number can round up to a full turn: sector 6 is sector 0.
  switch (static_cast<int>(sector) % 6) {
    case 0: return {value, t, p, 1.0f};
    case 1: return {q, value, p, 1.0f};
    case 2: return {p, value, t, 1.0f};
    case 3: return {p, q, value, 1.0f};
    case 4: return {t, p, value, 1.0f};
    default: return {value, p, q, 1.0f};
  }
}

}  // namespace engine

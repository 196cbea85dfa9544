#include "engine/ui/UiFillShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

using Method = UiDrawList::FillMethod;

constexpr float kPi = 3.14159265358979f;
constexpr float kQuarter = kPi * 0.5f;
constexpr int kArcSegments = 8;  // per rounded corner

// Screen angles: 0 right, a quarter down, half left, three quarters up (y grows downwards),
// so a growing angle turns clockwise on screen.
constexpr float kRight = 0.0f, kDown = kQuarter, kLeft = kPi, kUp = 3.0f * kQuarter;

// A radial fill's pivot, in the rectangle's 0..1 space (y down), and the direction and span
// of its clockwise sweep.
struct Sweep {
  Vector2 pivot;
  float start;
  float range;
};

Sweep SweepOf(Method method, int origin) {
  if (origin < 0 || origin > 3) origin = 0;
  switch (method) {
    case Method::Radial90: {  // bottom-left, top-left, top-right, bottom-right
      constexpr Sweep kSweeps[] = {{{0.0f, 1.0f}, kUp, kQuarter},
                                   {{0.0f, 0.0f}, kRight, kQuarter},
                                   {{1.0f, 0.0f}, kDown, kQuarter},
                                   {{1.0f, 1.0f}, kLeft, kQuarter}};
      return kSweeps[origin];
    }
    case Method::Radial180: {  // bottom, left, top, right
      constexpr Sweep kSweeps[] = {{{0.5f, 1.0f}, kLeft, kPi},
                                   {{0.0f, 0.5f}, kUp, kPi},
                                   {{0.5f, 0.0f}, kRight, kPi},
                                   {{1.0f, 0.5f}, kDown, kPi}};
      return kSweeps[origin];
    }
    default: {  // Radial360 from the bottom, right, top, left
      constexpr float kStarts[] = {kDown, kRight, kUp, kLeft};
      return {{0.5f, 0.5f}, kStarts[origin], 2.0f * kPi};
    }
  }
}

float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// The rectangle's outline, clockwise on screen from its top-left, with arcs for the corners.
UiFillShape::Polygon Outline(const UiDrawList::Rect& r, float cornerRadius) {
  const float radius = std::clamp(cornerRadius, 0.0f, std::min(r.max.x - r.min.x, r.max.y - r.min.y) * 0.5f);
  if (radius <= 0.0f) return {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
  const Vector2 centres[] = {{r.min.x + radius, r.min.y + radius},
                             {r.max.x - radius, r.min.y + radius},
                             {r.max.x - radius, r.max.y - radius},
                             {r.min.x + radius, r.max.y - radius}};
  UiFillShape::Polygon out;
  for (int corner = 0; corner < 4; ++corner) {
    const float from = kLeft + kQuarter * static_cast<float>(corner);
    for (int i = 0; i <= kArcSegments; ++i) {
      const float a = from + kQuarter * static_cast<float>(i) / kArcSegments;
      out.push_back(centres[corner] + radius * Vector2(std::cos(a), std::sin(a)));
    }
  }
  return out;
}

// Keeps the part of a convex polygon on the clockwise side of the ray from `pivot` along
// `direction` (sign +1), or on its counter-clockwise side (sign -1).
UiFillShape::Polygon Clip(const UiFillShape::Polygon& in, const Vector2& pivot, const Vector2& direction, float sign) {
  UiFillShape::Polygon out;
  if (in.empty()) return out;
  auto side = [&](const Vector2& p) { return sign * Cross(direction, p - pivot); };
  Vector2 prev = in.back();
  float prevSide = side(prev);
  for (const Vector2& cur : in) {
    const float curSide = side(cur);
    if ((curSide >= 0.0f) != (prevSide >= 0.0f)) {
      out.push_back(prev + (cur - prev) * (prevSide / (prevSide - curSide)));
    }
    if (curSide >= 0.0f) out.push_back(cur);
    prev = cur;
    prevSide = curSide;
  }
  return out;
}

// Drops repeated points (a cut through a vertex yields it twice) and slivers with no area.
UiFillShape::Polygon Tidy(UiFillShape::Polygon poly) {
  constexpr float kSame = 1e-3f;
  UiFillShape::Polygon out;
  for (const Vector2& p : poly) {
    if (out.empty() || glm::length(p - out.back()) > kSame) out.push_back(p);
  }
  while (out.size() > 1 && glm::length(out.front() - out.back()) <= kSame) out.pop_back();
  float twiceArea = 0.0f;
  for (std::size_t i = 0; i < out.size(); ++i) twiceArea += Cross(out[i], out[(i + 1) % out.size()]);
  if (out.size() < 3 || std::abs(twiceArea) < 1e-3f) out.clear();
  return out;
}

}  // namespace

UiFillShape UiFillShape::Of(const UiDrawList::Quad& quad) {
  return Of(quad.rect, quad.fillMethod, quad.fillOrigin, quad.fillClockwise, quad.fill, quad.cornerRadius);
}

UiFillShape UiFillShape::Of(const UiDrawList::Rect& rect, Method method, int origin, bool clockwise, float amount,
                            float cornerRadius) {
  UiFillShape shape;
  const Vector2 size = rect.max - rect.min;
  if (!(amount > 0.0f) || !(size.x > 0.0f) || !(size.y > 0.0f)) return shape;
  UiDrawList::Rect filled = rect;
  if (amount >= 1.0f) {
    shape.rect = filled;
    return shape;
  }
  switch (method) {
    case Method::Horizontal:
      if (origin == 1) {
        filled.min.x = rect.max.x - size.x * amount;
      } else {
        filled.max.x = rect.min.x + size.x * amount;
      }
      shape.rect = filled;
      return shape;
    case Method::Vertical:  // screen y grows downwards; origin 0 is the bottom
      if (origin == 1) {
        filled.max.y = rect.min.y + size.y * amount;
      } else {
        filled.min.y = rect.max.y - size.y * amount;
      }
      shape.rect = filled;
      return shape;
    default:
      break;
  }

  const Sweep sweep = SweepOf(method, origin);
  const float span = sweep.range * amount;
  // Counter-clockwise is the same wedge as a clockwise one ending where the sweep starts.
  const float from = clockwise ? sweep.start : sweep.start + sweep.range - span;
  const Vector2 pivot = rect.min + sweep.pivot * size;
  // The sweep is stretched by how far the pivot reaches across the rectangle each way, so it
  // passes the corners at the same fractions on any rectangle (stretched, a half-plane stays
  // one).
  const Vector2 reach = size * glm::max(sweep.pivot, Vector2(1.0f) - sweep.pivot);
  auto direction = [&](float angle) { return Vector2(std::cos(angle), std::sin(angle)) * reach; };
  const Polygon outline = Outline(rect, cornerRadius);
  // A wedge of at most half a turn is convex: the cut between its two edges' half-planes.
  for (float a = from, left = span; left > 0.0f; a += kPi, left -= kPi) {
    const float piece = std::min(left, kPi);
    Polygon poly = Clip(outline, pivot, direction(a), 1.0f);
    poly = Tidy(Clip(poly, pivot, direction(a + piece), -1.0f));
    if (!poly.empty()) shape.polygons.push_back(std::move(poly));
  }
  return shape;
}

}  // namespace engine

#include "engine/ui/UiIconShape.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// Builds pieces in a unit square (0,0 top-left, 1,1 bottom-right) mapped onto the icon's square.
struct Canvas {
  Vector2 origin;
  float side;
  UiIconShape& shape;

  Vector2 At(const Vector2& unit) const { return origin + unit * side; }

  void Add(std::vector<Vector2> unitPoints, const Vector4& colour) {
    std::vector<Vector2> points;
    points.reserve(unitPoints.size());
    for (const Vector2& p : unitPoints) points.push_back(At(p));
    // Screen y grows downwards: a positive signed area is clockwise as seen.
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
      const Vector2& a = points[i];
      const Vector2& b = points[(i + 1) % points.size()];
      twiceArea += a.x * b.y - b.x * a.y;
    }
    if (twiceArea < 0.0f) std::reverse(points.begin(), points.end());
    shape.pieces.push_back({std::move(points), colour});
  }

  void Circle(const Vector2& centre, float radius, const Vector4& colour) {
    // Enough corners that the edge looks round at this size, few enough to stay cheap.
    const int n = std::clamp(static_cast<int>(radius * side * 1.3f), 12, 40);
    std::vector<Vector2> points;
    for (int i = 0; i < n; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(n);
      points.push_back(centre + radius * Vector2(std::cos(a), std::sin(a)));
    }
    Add(std::move(points), colour);
  }

  // A five-pointed star, point up: five tips round a pentagon. The pentagon is drawn a touch
  // larger so the soft edges where it meets the tips leave no seam.
  void Star(const Vector2& centre, float outer, float inner, const Vector4& colour) {
    auto corner = [&](int k, float r) {
      const float a = -kPi * 0.5f + kPi * static_cast<float>(k) / 5.0f;
      return centre + r * Vector2(std::cos(a), std::sin(a));
    };
    for (int k = 0; k < 10; k += 2) Add({corner(k, outer), corner(k + 1, inner), corner(k + 9, inner)}, colour);
    std::vector<Vector2> pentagon;
    for (int k = 1; k < 10; k += 2) pentagon.push_back(corner(k, inner * 1.15f));
    Add(std::move(pentagon), colour);
  }
};

void Coin(Canvas& c) {
  const Vector2 mid(0.5f);
  c.Circle(mid, 0.5f, Vector4(0.42f, 0.26f, 0.04f, 1.0f));    // dark edge, for bright backgrounds
  c.Circle(mid, 0.46f, Vector4(0.80f, 0.52f, 0.10f, 1.0f));   // rim
  c.Circle(mid, 0.38f, Vector4(1.0f, 0.80f, 0.22f, 1.0f));    // face
  c.Circle(mid, 0.31f, Vector4(0.86f, 0.58f, 0.12f, 1.0f));   // struck ring
  c.Circle(mid, 0.275f, Vector4(1.0f, 0.84f, 0.30f, 1.0f));   // inner face
  c.Star(mid + Vector2(0.0f, 0.01f), 0.22f, 0.09f, Vector4(0.84f, 0.55f, 0.10f, 1.0f));
  c.Circle(Vector2(0.33f, 0.30f), 0.05f, Vector4(1.0f, 1.0f, 0.92f, 0.85f));  // shine
}

void Gem(Canvas& c) {
  const Vector2 left(0.03f, 0.38f), right(0.97f, 0.38f), bottom(0.5f, 0.94f);
  const Vector2 tableLeft(0.28f, 0.10f), tableRight(0.72f, 0.10f);
  const Vector2 girdleLeft(0.34f, 0.38f), girdleRight(0.66f, 0.38f);
  // The silhouette, a little larger, in deep blue: an edge on any background, and the lines
  // between the facets.
  std::vector<Vector2> outline;
  const Vector2 centre(0.5f, 0.45f);
  for (const Vector2& p : {left, tableLeft, tableRight, right, bottom}) outline.push_back(centre + (p - centre) * 1.08f);
  c.Add(outline, Vector4(0.06f, 0.20f, 0.40f, 1.0f));
  c.Add({left, tableLeft, girdleLeft}, Vector4(0.55f, 0.90f, 1.0f, 1.0f));
  c.Add({tableLeft, tableRight, girdleRight, girdleLeft}, Vector4(0.78f, 0.98f, 1.0f, 1.0f));  // the table
  c.Add({tableRight, right, girdleRight}, Vector4(0.38f, 0.78f, 0.95f, 1.0f));
  c.Add({left, girdleLeft, bottom}, Vector4(0.24f, 0.62f, 0.90f, 1.0f));
  c.Add({girdleLeft, girdleRight, bottom}, Vector4(0.34f, 0.76f, 0.96f, 1.0f));
  c.Add({girdleRight, right, bottom}, Vector4(0.12f, 0.42f, 0.74f, 1.0f));
  // A glint on the table.
  const Vector2 g(0.40f, 0.22f);
  c.Add({g + Vector2(0.0f, -0.07f), g + Vector2(0.035f, 0.0f), g + Vector2(0.0f, 0.07f), g + Vector2(-0.035f, 0.0f)},
        Vector4(1.0f, 1.0f, 1.0f, 0.9f));
}

}  // namespace

UiIconShape UiIconShape::Of(std::string_view sprite, const UiDrawList::Rect& rect) {
  UiIconShape shape;
  const Vector2 size = rect.max - rect.min;
  const float side = std::min(size.x, size.y);
  if (!(side > 0.0f) || (sprite != kCoin && sprite != kGem)) return shape;
  Canvas c{rect.min + (size - Vector2(side)) * 0.5f, side, shape};
  if (sprite == kCoin) {
    Coin(c);
  } else {
    Gem(c);
  }
  return shape;
}

}  // namespace engine

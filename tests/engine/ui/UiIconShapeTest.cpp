#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "engine/ui/UiIconShape.h"

namespace {

using engine::UiDrawList;
using engine::UiIconShape;
using engine::Vector2;

float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// The overlay fills each piece as a convex polygon with soft edges, which needs the corners
// clockwise on screen (y down) and no turn the other way.
bool ConvexClockwise(const std::vector<Vector2>& p) {
  if (p.size() < 3) return false;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vector2& a = p[i];
    const Vector2& b = p[(i + 1) % p.size()];
    const Vector2& c = p[(i + 2) % p.size()];
    if (Cross(b - a, c - b) < -1e-4f) return false;
  }
  return true;
}

TEST(UiIconShape, CoinAndGemAreConvexPiecesInTheCentredSquare) {
  // A wide box: the icon is the square in its middle.
  const UiDrawList::Rect box{{100.0f, 50.0f}, {160.0f, 80.0f}};
  for (std::string_view name : {UiIconShape::kCoin, UiIconShape::kGem}) {
    const UiIconShape icon = UiIconShape::Of(name, box);
    ASSERT_FALSE(icon.IsEmpty()) << name;
    std::set<std::tuple<float, float, float>> colours;
    Vector2 lo(1e9f), hi(-1e9f);
    for (const auto& piece : icon.pieces) {
      EXPECT_TRUE(ConvexClockwise(piece.polygon)) << name;
      colours.insert({piece.colour.r, piece.colour.g, piece.colour.b});
      for (const Vector2& v : piece.polygon) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
      }
    }
    EXPECT_GE(lo.x, 115.0f - 0.5f) << name;
    EXPECT_LE(hi.x, 145.0f + 0.5f) << name;
    EXPECT_GE(lo.y, 50.0f - 0.5f) << name;
    EXPECT_LE(hi.y, 80.0f + 0.5f) << name;
    EXPECT_GT(hi.x - lo.x, 27.0f) << name << " should fill its square";
    // A rim and a mark on the coin, lit and shaded facets on the gem: several shades each.
    EXPECT_GE(colours.size(), name == UiIconShape::kGem ? 6u : 4u) << name;
  }
}

TEST(UiIconShape, OtherSpritesAndEmptyBoxesAreNoIcon) {
  EXPECT_TRUE(UiIconShape::Of("objective_tank", {{0, 0}, {40, 40}}).IsEmpty());
  EXPECT_TRUE(UiIconShape::Of("", {{0, 0}, {40, 40}}).IsEmpty());
  EXPECT_TRUE(UiIconShape::Of(UiIconShape::kCoin, {{10, 10}, {10, 40}}).IsEmpty());
}

}  // namespace

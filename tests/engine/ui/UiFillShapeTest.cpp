/*
 * Checks how a partial fill of a rectangle becomes geometry, and how an image's fill settings
 * reach the draw list. Linear fills and full fills must come back as one rectangle, partial radial
 * fills as convex clockwise polygons, and empty ones as nothing. Tables of cases pin exact shapes,
 * compared through helpers that ignore where an outline starts. Where exact points would be
 * awkward, as with rounded corners or many small steps, the tests compare areas instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>

#include "engine/ui/PaintUi.h"
#include "engine/ui/UiFillShape.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/TestContext.h"

using namespace engine;
using Method = UiDrawList::FillMethod;
using Polygon = UiFillShape::Polygon;

namespace {

// The 2:1 sides reveal whether a sweep stretches with the rectangle: from the centre (200,100), a
// true 45 degrees would meet the top edge at x = 300, while the stretched eighth of a turn reaches
// the corner at x = 400.
constexpr UiDrawList::Rect kWide{{0, 0}, {400, 200}};  // screen pixels, y down
constexpr UiDrawList::Rect kSquare{{0, 0}, {100, 100}};

// Two outlines match when they list the same points in the same (clockwise) order, from
// wherever each one starts.
bool SameOutline(const Polygon& got, const Polygon& want) {
  if (got.size() != want.size()) return false;
  // Tries every point of `got` as the start and walks round with the modulo. Two empty outlines
  // count as different, since there is no start to try.
  for (std::size_t start = 0; start < got.size(); ++start) {
    bool same = true;
    for (std::size_t k = 0; k < want.size() && same; ++k) {
      // The hundredth of a pixel absorbs rounding in computed points, such as those that come from
      // a tangent.
      same = glm::length(got[(start + k) % got.size()] - want[k]) <= 0.01f;
    }
    if (same) return true;
  }
  return false;
}

std::string Show(const std::vector<Polygon>& polygons) {
  std::ostringstream out;
  for (const Polygon& p : polygons) {
    out << "[";
    for (const Vector2& v : p) out << " (" << v.x << "," << v.y << ")";
    out << " ] ";
  }
  return out.str();
}

// Pieces are compared index by index, so their order matters even though each outline may start
// anywhere.
bool SamePolygons(const std::vector<Polygon>& got, const std::vector<Polygon>& want) {
  if (got.size() != want.size()) return false;
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (!SameOutline(got[i], want[i])) return false;
  }
  return true;
}

// Positive when b turns clockwise from a on a y-down screen: right (1,0) then down (0,1) gives 1.
float Cross(const Vector2& a, const Vector2& b) { return a.x * b.y - a.y * b.x; }

// Convex and clockwise on screen (y down): every turn goes the same, positive, way.
bool ConvexClockwise(const Polygon& p) {
  for (std::size_t i = 0; i < p.size(); ++i) {
    const Vector2 &a = p[i], &b = p[(i + 1) % p.size()], &c = p[(i + 2) % p.size()];
    // The small negative margin lets straight runs and rounding pass. Going (50,50), (50,0),
    // (100,0), the edges are (0,-50) and (50,0), whose cross product is 2500: a clockwise turn.
    if (Cross(b - a, c - b) < -1e-3f) return false;
  }
  return true;
}

float Area(const std::vector<Polygon>& polygons) {
  float twice = 0.0f;
  for (const Polygon& p : polygons) {
    // The shoelace sum gives twice the area, positive for clockwise outlines. The quarter (50,50),
    // (50,0), (100,0), (100,50) adds -2500 + 0 + 5000 + 2500 = 5000, so its area is 2500.
    // Overlapping pieces would be counted twice.
    for (std::size_t i = 0; i < p.size(); ++i) twice += Cross(p[i], p[(i + 1) % p.size()]);
  }
  return twice * 0.5f;
}

struct RectFill {
  const char* what;
  UiDrawList::Rect rect;
  Method method;
  int origin;
  float amount;
  UiDrawList::Rect want;
};

TEST(UiFillShape, LinearFillsAndFullFillsAreRectangles) {
  // A quarter of the 400 width is 100, so the fill spans x 0 to 100 from the left and 300 to 400
  // from the right. A quarter of the 200 height is 50, which from the bottom means y 150 to 200.
  const RectFill cases[] = {
      {"horizontal from the left", kWide, Method::Horizontal, 0, 0.25f, {{0, 0}, {100, 200}}},
      {"horizontal from the right", kWide, Method::Horizontal, 1, 0.25f, {{300, 0}, {400, 200}}},
      {"horizontal, unknown origin reads as left", kWide, Method::Horizontal, 7, 0.25f, {{0, 0}, {100, 200}}},
      {"vertical from the bottom", kWide, Method::Vertical, 0, 0.25f, {{0, 150}, {400, 200}}},
      {"vertical from the top", kWide, Method::Vertical, 1, 0.25f, {{0, 0}, {400, 50}}},
      {"full radial is the whole rectangle", kWide, Method::Radial360, 2, 1.0f, kWide},
      {"more than full is full", kSquare, Method::Radial90, 0, 5.0f, kSquare},
      {"full vertical", kWide, Method::Vertical, 1, 1.0f, kWide},
  };
  for (const RectFill& c : cases) {
    // The corner radius of 8 must neither shrink the rectangle nor turn it into polygons.
    const UiFillShape shape = UiFillShape::Of(c.rect, c.method, c.origin, true, c.amount, 8.0f);
    // Must be an ASSERT, because the lines below dereference the optional.
    ASSERT_TRUE(shape.rect.has_value()) << c.what;
    EXPECT_TRUE(shape.polygons.empty()) << c.what;
    // Exact comparison works here because 0.25 and these sizes have exact float values.
    EXPECT_EQ(shape.rect->min, c.want.min) << c.what;
    EXPECT_EQ(shape.rect->max, c.want.max) << c.what;
  }
}

TEST(UiFillShape, NothingToFillDrawsNothing) {
  // NaN is false in every ordered comparison, so a plain `amount <= 0` test would let it through;
  // it has to count as nothing to fill.
  for (float amount : {0.0f, -0.5f, std::nanf("")}) {
    for (Method m : {Method::Horizontal, Method::Vertical, Method::Radial90, Method::Radial180, Method::Radial360}) {
      EXPECT_TRUE(UiFillShape::Of(kWide, m, 0, true, amount).IsEmpty()) << amount;
    }
  }
  EXPECT_TRUE(UiFillShape::Of({{10, 10}, {10, 50}}, Method::Radial360, 0, true, 0.5f).IsEmpty());  // no width
  // Even a full amount gives nothing without width, so the empty rectangle takes precedence over
  // the rule that a full fill returns the whole rectangle.
  EXPECT_TRUE(UiFillShape::Of({{10, 10}, {10, 50}}, Method::Horizontal, 0, true, 1.0f).IsEmpty());
}

struct RadialFill {
  const char* what;
  UiDrawList::Rect rect;
  Method method;
  int origin;
  bool clockwise;
  float amount;
  std::vector<Polygon> want;  // clockwise on screen
};

TEST(UiFillShape, RadialFillsSweepFromTheirOriginAroundTheirPivot) {
  // Origin numbers depend on the method: 1 is the right side for Radial360, the left edge for
  // Radial180 and the top-left corner for Radial90. Each amount is a share of that method's own
  // sweep, so a third of Radial90 is 30 degrees: from (0,100) up the left edge, then along the top
  // to 100 * tan(30) = 57.7. Past half a turn the wedge would be concave at its pivot, which is
  // why 0.75 expects two pieces.
  const RadialFill cases[] = {
      // A full turn about the centre, starting from the side named.
      {"360 from the top, clockwise: the top-right quarter", kSquare, Method::Radial360, 2, true, 0.25f,
       {{{50, 50}, {50, 0}, {100, 0}, {100, 50}}}},
      {"360 from the top, counter-clockwise: the top-left quarter", kSquare, Method::Radial360, 2, false, 0.25f,
       {{{50, 50}, {0, 50}, {0, 0}, {50, 0}}}},
      {"360 from the top, an eighth reaches the corner", kSquare, Method::Radial360, 2, true, 0.125f,
       {{{50, 50}, {50, 0}, {100, 0}}}},
      {"360 from the bottom", kSquare, Method::Radial360, 0, true, 0.25f, {{{50, 50}, {50, 100}, {0, 100}, {0, 50}}}},
      {"360 from the right", kSquare, Method::Radial360, 1, true, 0.25f, {{{50, 50}, {100, 50}, {100, 100}, {50, 100}}}},
      {"360 from the left", kSquare, Method::Radial360, 3, true, 0.25f, {{{50, 50}, {0, 50}, {0, 0}, {50, 0}}}},
      {"360, unknown origin reads as the bottom", kSquare, Method::Radial360, -3, true, 0.25f,
       {{{50, 50}, {50, 100}, {0, 100}, {0, 50}}}},
      {"360 at a half is one piece", kSquare, Method::Radial360, 2, true, 0.5f,
       {{{50, 50}, {50, 0}, {100, 0}, {100, 100}, {50, 100}}}},
      {"360 past a half splits in two convex pieces", kSquare, Method::Radial360, 2, true, 0.75f,
       {{{50, 50}, {50, 0}, {100, 0}, {100, 100}, {50, 100}}, {{50, 50}, {50, 100}, {0, 100}, {0, 50}}}},
      // The sweep stretches with the rectangle: an eighth still reaches a corner.
      {"360 on a wide rectangle", kWide, Method::Radial360, 2, true, 0.125f, {{{200, 100}, {200, 0}, {400, 0}}}},
      // A quarter turn about a corner; half of it reaches the far corner.
      {"90 bottom-left, clockwise: up the left edge first", kWide, Method::Radial90, 0, true, 0.5f,
       {{{0, 200}, {0, 0}, {400, 0}}}},
      {"90 bottom-left, counter-clockwise: along the bottom first", kWide, Method::Radial90, 0, false, 0.5f,
       {{{0, 200}, {400, 0}, {400, 200}}}},
      {"90 top-left", kWide, Method::Radial90, 1, true, 0.5f, {{{0, 0}, {400, 0}, {400, 200}}}},
      {"90 top-right", kWide, Method::Radial90, 2, true, 0.5f, {{{400, 0}, {400, 200}, {0, 200}}}},
      {"90 bottom-right", kWide, Method::Radial90, 3, true, 0.5f, {{{400, 200}, {0, 200}, {0, 0}}}},
      {"90 bottom-left, a little", kSquare, Method::Radial90, 0, true, 1.0f / 3.0f,
       {{{0, 100}, {0, 0}, {100.0f * std::tan(glm::radians(30.0f)), 0}}}},
      // Half a turn about an edge's middle, over the half beyond it.
      {"180 bottom", kWide, Method::Radial180, 0, true, 0.5f, {{{200, 200}, {0, 200}, {0, 0}, {200, 0}}}},
      {"180 bottom, counter-clockwise", kWide, Method::Radial180, 0, false, 0.5f,
       {{{200, 200}, {200, 0}, {400, 0}, {400, 200}}}},
      {"180 left", kWide, Method::Radial180, 1, true, 0.5f, {{{0, 100}, {0, 0}, {400, 0}, {400, 100}}}},
      {"180 top", kWide, Method::Radial180, 2, true, 0.5f, {{{200, 0}, {400, 0}, {400, 200}, {200, 200}}}},
      {"180 right", kWide, Method::Radial180, 3, true, 0.5f, {{{400, 100}, {400, 200}, {0, 200}, {0, 100}}}},
      {"180 bottom, a quarter reaches the top-left corner", kWide, Method::Radial180, 0, true, 0.25f,
       {{{200, 200}, {0, 200}, {0, 0}}}},
  };
  for (const RadialFill& c : cases) {
    const UiFillShape shape = UiFillShape::Of(c.rect, c.method, c.origin, c.clockwise, c.amount);
    EXPECT_FALSE(shape.rect.has_value()) << c.what;
    EXPECT_TRUE(SamePolygons(shape.polygons, c.want)) << c.what << ": got " << Show(shape.polygons);
    for (const Polygon& p : shape.polygons) EXPECT_TRUE(ConvexClockwise(p)) << c.what << ": " << Show({p});
  }
}

TEST(UiFillShape, RadialFillsKeepToTheRoundedCorners) {
  // A round cooldown ring: a square whose corner radius is half its side.
  for (float amount : {0.3f, 0.5f, 0.9f}) {
    // With a radius of 50 on a side of 100 the four corner arcs join into a circle about (50,50).
    const UiFillShape shape = UiFillShape::Of(kSquare, Method::Radial360, 2, true, amount, 50.0f);
    ASSERT_FALSE(shape.polygons.empty()) << amount;
    for (const Polygon& p : shape.polygons) {
      EXPECT_TRUE(ConvexClockwise(p)) << amount;
      // An uncut corner of the square would lie 70.7 from the centre, so this bound catches a
      // sweep that ignores the rounding.
      for (const Vector2& v : p) EXPECT_LE(glm::length(v - Vector2(50, 50)), 50.01f) << amount;
    }
    // The disc's share, give or take the arcs' straight segments.
    EXPECT_NEAR(Area(shape.polygons), amount * 3.14159f * 2500.0f, 0.01f * 7854.0f) << amount;
  }
  // Only the corners round off: the middle of the top edge is still filled to the edge.
  const UiFillShape bar = UiFillShape::Of(kWide, Method::Radial180, 0, true, 0.5f, 20.0f);
  ASSERT_EQ(bar.polygons.size(), 1u);
  const bool reachesTop = std::any_of(bar.polygons[0].begin(), bar.polygons[0].end(),
                                      [](const Vector2& v) { return glm::length(v - Vector2(200, 0)) < 0.01f; });
  EXPECT_TRUE(reachesTop) << Show(bar.polygons);
  // The half sweep covers the left 200 by 200. Each rounded corner removes 20 * 20 minus a quarter
  // disc, 400 - 314.16 = 85.84, which leaves about 39828.
  EXPECT_NEAR(Area(bar.polygons), 200.0f * 200.0f - 2.0f * (400.0f - 3.14159f * 100.0f), 8.0f);  // two corners
}

TEST(UiFillShape, GrowsWithTheAmount) {
  // Sweeping further covers more, without jumps, on every radial method and origin.
  for (Method m : {Method::Radial90, Method::Radial180, Method::Radial360}) {
    for (int origin = 0; origin < 4; ++origin) {
      for (bool clockwise : {true, false}) {
        // Starting from zero makes the first step of 5% prove that it covers something too.
        float last = 0.0f;
        for (int step = 1; step <= 20; ++step) {
          const float amount = static_cast<float>(step) / 20.0f;
          const UiFillShape shape = UiFillShape::Of(kWide, m, origin, clockwise, amount);
          // At the last step the amount is exactly 1 and the shape is a rectangle without
          // polygons, so its area comes from kWide's size.
          const float area = shape.rect ? 400.0f * 200.0f : Area(shape.polygons);
          EXPECT_GT(area, last) << static_cast<int>(m) << " origin " << origin << " at " << amount;
          last = area;
        }
        EXPECT_FLOAT_EQ(last, 400.0f * 200.0f);
      }
    }
  }
}

// A filled image hands its fill to the draw list: the whole rectangle plus how to cut it.
TEST(UiFillShape, ImagesCarryTheirFillThroughTheDrawList) {
  testing_support::TestContext ctx;
  Image* image = nullptr;
  ctx.LoadScene([&](Scene& s) {
    SceneObject& canvas = ui_test::MakeCanvas(s, "Canvas");
    SceneObject& ring = s.CreateObject("Ring", &canvas.GetTransform());
    ui_test::Place(ring, 100, 100, 80, 80);
    image = &ring.AddComponent<Image>(Vector4(1.0f, 0.8f, 0.2f, 1.0f));
  });
  // Paints afresh on every call, so each check sees the setters called just before it.
  auto painted = [&]() {
    UiDrawList list;
    PaintUi(ctx.runtime().Scenes().Active(), 1280, 720, list);
    return list;
  };
  image->SetFillAmount(0.3f);
  image->SetFillMethod(Image::FillMethod::Radial360);
  image->SetFillOrigin(Image::Origin360::Top);
  image->SetFillClockwise(false);
  ASSERT_EQ(painted().items.size(), 1u);
  EXPECT_EQ(painted().items[0].quad.fill, 1.0f) << "a simple image ignores its fill";

  image->SetType(Image::Type::Filled);
  // Copied, because painted() returns a temporary list and a reference into it would dangle after
  // this statement.
  UiDrawList::Quad q = painted().items[0].quad;
  // Placement counts y up from the bottom while the draw list counts down from the top: 720 - 100
  // - 80 = 540 for the upper edge and 620 for the lower.
  EXPECT_EQ(q.rect.min, Vector2(100, 540));
  EXPECT_EQ(q.rect.max, Vector2(180, 620));
  EXPECT_FLOAT_EQ(q.fill, 0.3f);
  EXPECT_EQ(q.fillMethod, Method::Radial360);
  // The named origins must arrive as the numbers used in the tables above: Top is 2 for Radial360,
  // and BottomRight below is 3 for Radial90.
  EXPECT_EQ(q.fillOrigin, 2);
  EXPECT_FALSE(q.fillClockwise);

  image->SetFillMethod(Image::FillMethod::Radial90);
  image->SetFillOrigin(Image::Origin90::BottomRight);
  image->SetFillClockwise(true);
  q = painted().items[0].quad;
  EXPECT_EQ(q.fillMethod, Method::Radial90);
  EXPECT_EQ(q.fillOrigin, 3);
  EXPECT_TRUE(q.fillClockwise);

  image->SetFillAmount(0.0f);
  // With a zero amount no item is emitted at all, rather than a quad with an empty fill.
  EXPECT_TRUE(painted().items.empty());
}

}  // namespace

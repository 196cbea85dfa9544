#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/core/Random.h"

using engine::Random;

TEST(Random, SameSeedSameDraws) {
  auto draw = [] {
    std::vector<float> values;
    for (int i = 0; i < 20; ++i) {
      values.push_back(static_cast<float>(Random::Range(0, 1000)));
      values.push_back(Random::Range(-5.0f, 5.0f));
      values.push_back(Random::InsideUnitSphere().x);
    }
    return values;
  };
  Random::Seed(42);
  const auto first = draw();
  Random::Seed(42);
  EXPECT_EQ(draw(), first);
  Random::Seed(43);
  EXPECT_NE(draw(), first);
}

TEST(Random, IntRangeExcludesTheTopAndAnEmptyRangeGivesMin) {
  Random::Seed(1);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int v = Random::Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
  EXPECT_EQ(Random::Range(5, 5), 5);
  EXPECT_EQ(Random::Range(7, 2), 7);
  EXPECT_EQ(Random::Range(0, 1), 0);
  const int wide = Random::Range(INT_MIN, INT_MAX);
  EXPECT_LT(wide, INT_MAX);
}

TEST(Random, FloatRangeStaysInsideBothEnds) {
  Random::Seed(2);
  float lowest = 1.0f, highest = 0.0f;
  for (int i = 0; i < 100000; ++i) {
    const float v = Random::Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    lowest = std::min(lowest, v);
    highest = std::max(highest, v);
    const float r = Random::Range(10.0f, -10.0f);
    ASSERT_GE(r, -10.0f);
    ASSERT_LE(r, 10.0f);
  }
  EXPECT_LT(lowest, 0.001f);
  EXPECT_GT(highest, 0.999f);
  EXPECT_EQ(Random::Range(3.0f, 3.0f), 3.0f);
  const float huge = Random::Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  EXPECT_TRUE(std::isfinite(huge));
}

TEST(Random, InsideUnitSphereFillsTheBall) {
  Random::Seed(3);
  int inInnerHalf = 0;
  constexpr int kDraws = 20000;
  for (int i = 0; i < kDraws; ++i) {
    const float length = glm::length(Random::InsideUnitSphere());
    ASSERT_LE(length, 1.0f + 1e-6f);
    if (length < 0.5f) ++inInnerHalf;
  }
  // Uniform over the volume: an eighth of the points lie within half the radius.
  EXPECT_NEAR(static_cast<double>(inInnerHalf) / kDraws, 0.125, 0.02);
}

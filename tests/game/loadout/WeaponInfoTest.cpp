#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/loadout/GunWeaponInfoOverrideController.h"
#include "tests/support/TestContext.h"

namespace {

// Weapon statistics are whole numbers cut toward zero; what has no whole number (an instant
// shot's speed, a value that is not a number) shows the panel's placeholder, and a value past
// the integer range shows the largest one instead of an undefined cast.
TEST(WeaponInfo, StatisticsAreTruncatedWholeNumbersOrThePlaceholder) {
  testing_support::TestContext ctx;
  tarsk::kestrel::GunWeaponInfoOverrideController* info = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    info = &s.CreateObject("Info").AddComponent<tarsk::kestrel::GunWeaponInfoOverrideController>();
  });
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    const char* shown;
  } cases[] = {
      {66.67f, "66"},        {-3.7f, "-3"},
      {0.0f, "0"},           {inf, "-"},
      {-inf, "-"},           {std::numeric_limits<float>::quiet_NaN(), "-"},
      {1e12f, "2147483647"}, {-1e12f, "-2147483648"},
  };
  for (const auto& c : cases) EXPECT_EQ(info->Display(c.value), c.shown) << c.value;
  info->infiniteValueDisplay = "∞";
  EXPECT_EQ(info->Display(inf), "∞");
}

}  // namespace

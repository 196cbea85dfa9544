#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/ui/UiLayout.h"
#include "game/combat/DamageManager.h"
#include "kits/ui_animation/UiPanelAnimation.h"
#include "tests/content/LevelOpening.h"
#include "tests/content/MenuWorld.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using session_testing::CityWorld;
using economy_testing::PlayUntilHud;
using shell_testing::MenuWorld;

namespace {

constexpr int kW = 1280, kH = 720;

std::vector<SceneObject*> FlyingCoins() {
  std::vector<SceneObject*> out;
  engine::detail::VisitLoaded(false, [&](const SceneObject& o) {
    if (o.Name() == "HudCoin(Clone)") out.push_back(const_cast<SceneObject*>(&o));
    return true;
  });
  return out;
}

engine::Vector2 ScreenCentre(const SceneObject& o) {
  const auto r = engine::UiLayout::ScreenRect(o, kW, kH);
  return r ? (r->min + r->max) * 0.5f : engine::Vector2(-1e6f);
}

// What the coins of a burst did on the screen, followed frame by frame for `seconds`.
struct Burst {
  int coins = 0;
  float farthestStartFromMiddle = 0.0f;  // screen pixels
  float nearestStartToCounter = 1e9f;
  float worstArrival = 0.0f;             // screen pixels from the counter's icon, at the end of each flight
  bool pulsed = false;
};
Burst Follow(CityWorld& city, double seconds) {
  const SceneObject& icon = *MenuWorld::Find("CoinsIcon");
  auto* pulse = MenuWorld::Find("CoinsParent")->GetComponent<kits::UiPanelAnimation>();
  std::map<const SceneObject*, float> last;  // each coin's latest distance to the counter
  Burst b;
  const engine::Vector2 middle(kW * 0.5f, kH * 0.5f);
  for (int f = 0; f < static_cast<int>(seconds * 60.0); ++f) {
    for (SceneObject* coin : FlyingCoins()) {
      const float d = glm::length(ScreenCentre(*coin) - ScreenCentre(icon));
      if (!last.contains(coin)) {
        b.farthestStartFromMiddle = std::max(b.farthestStartFromMiddle, glm::length(ScreenCentre(*coin) - middle));
        b.nearestStartToCounter = std::min(b.nearestStartToCounter, d);
      }
      last[coin] = d;
    }
    if (pulse != nullptr && pulse->IsPlaying()) b.pulsed = true;
    city.Frames(1);
  }
  b.coins = static_cast<int>(last.size());
  for (const auto& [coin, d] : last) b.worstArrival = std::max(b.worstArrival, d);
  return b;
}

// Survival: kills never end the level. Past the level's opening (the loot box and the old
// counter's bonus), a kill pays its coins once and five coins fly from the middle of the screen
// into the counter, which pulses as they land; then they are gone.
TEST(CoinBurstHud, AKillsCoinsFlyIntoTheCounterAndTheBalanceRisesOnce) {
  CityWorld city({1, 0});
  PlayUntilHud(city);
  city.Simulate(11.0);
  ASSERT_TRUE(FlyingCoins().empty());
  const int before = city.Int("CashEarned", 500);
  SceneObject& o = engine::CreateObject("TestEnemy");
  o.GetTransform().SetPosition({20.0f, 0.0f, 2.0f});
  auto& enemy = o.AddComponent<game::DamageManager>();
  enemy.isEnemy = true;
  enemy._enemyType = game::EnemyType::Summer_Enemy;
  enemy.Effect = {{"EnemyExplosion"}};
  enemy.HP = 100.0f;
  city.Frames(1);
  enemy.ApplyDamage(100);
  EXPECT_EQ(city.Int("CashEarned"), before + 100);
  const Burst b = Follow(city, 2.2);
  EXPECT_EQ(b.coins, 5);
  // Round the middle of the HUD, which lays out below the banner's strip.
  EXPECT_LT(b.farthestStartFromMiddle, 160.0f) << "the coins set off round the middle of the screen";
  EXPECT_GT(b.nearestStartToCounter, 300.0f);
  EXPECT_LT(b.worstArrival, 2.0f) << "every coin ends its flight on the counter";
  EXPECT_TRUE(b.pulsed);
  EXPECT_TRUE(FlyingCoins().empty());
  EXPECT_EQ(city.Int("CashEarned"), before + 100) << "the coins show the kill's pay, they add nothing";
  EXPECT_EQ(city.Text("CoinsText"), std::to_string(before + 100));
}

// The old float counter's bonus, two seconds into the level, pays no coins of the balance.
TEST(CoinBurstHud, TheOldCountersBonusPaysNoCoins) {
  CityWorld city({1, 0});
  const int before = city.Int("CashEarned", 500);
  const float bonusBefore = city.menu.Store().GetFloat("TotalCoins", 0.0f);
  city.Simulate(2.5);
  EXPECT_FLOAT_EQ(city.menu.Store().GetFloat("TotalCoins", 0.0f), bonusBefore + 100.0f);
  EXPECT_EQ(city.Int("CashEarned"), before);
}

}  // namespace

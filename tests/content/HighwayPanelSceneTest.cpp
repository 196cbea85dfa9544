#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/content/MenuWorld.h"

namespace {

using shell_testing::MenuWorld;
using Click = engine::UiSystem::ClickResult;

void ToHighway(MenuWorld& w) {
  w.Click("PlayButton");
  w.Click("ModeButton2");
  w.Click("SelectModeButton");
  ASSERT_TRUE(w.Shown("HighwayRacerPanel"));
}

// The highway panel shows the highway totals against their levels; a level reached claims its
// coins once, marked in the store, and stays claimed on the next visit.
TEST(HighwayPanel, AchievementsShowTheTotalsAndAReachedLevelPaysOnce) {
  auto store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
  store->SetInt("PlayingFirstTime", 1);
  store->SetInt("CashEarned", 100);
  store->SetInt("TotalDistanceCovered", 60);
  store->SetInt("TotalScore", 999);
  {
    MenuWorld w(store);
    ToHighway(w);
    w.Click("HighwayAchievementsButton");
    // Distance 10 and 50 km reached, 200 not; a score of 999 is short of 1000.
    struct Row {
      const char* claim;
      int pays;  // 0: not reached
    };
    for (const Row& r : {Row{"HighwayAchievement1Claim", 250}, Row{"HighwayAchievement2Claim", 500},
                         Row{"HighwayAchievement3Claim", 0}, Row{"HighwayAchievement7Claim", 0}}) {
      if (r.pays == 0) {
        EXPECT_EQ(w.TryClick(r.claim), Click::NotInteractable) << r.claim;
        continue;
      }
      w.Click(r.claim);
      EXPECT_EQ(w.Text("HighwayRewardPanel/Box/Message"), "You have Earned " + std::to_string(r.pays) + " Coins");
      w.Click("HighwayRewardOkButton");
    }
    EXPECT_EQ(w.Int("CashEarned"), 850);
    EXPECT_EQ(w.Int("TotalDistanceCoveredStatus0"), 1);
    EXPECT_EQ(w.Int("TotalDistanceCoveredStatus1"), 1);
    EXPECT_TRUE(w.Shown("HighwayAchievement1/Tick"));
    EXPECT_EQ(w.TryClick("HighwayAchievement1Claim"), Click::NotInteractable);
  }
  MenuWorld w(store);
  ToHighway(w);
  w.Click("HighwayAchievementsButton");
  EXPECT_TRUE(w.Shown("HighwayAchievement2/Tick"));
  EXPECT_EQ(w.TryClick("HighwayAchievement2Claim"), Click::NotInteractable);
  EXPECT_EQ(w.Int("CashEarned"), 850);
}

// The highway racer's link opens the publisher's page and reports the first link.
TEST(HighwayPanel, TheRacerLinkOpensThePageAndReportsIt) {
  MenuWorld w;
  w.DismissTutorial();
  ToHighway(w);
  engine::CreateObject("Analytics").AddComponent<game::AnalyticsManager>().showDebug = true;
  w.ctx.ClearLog();
  w.Click("HighwayRacerLinkButton");
  ASSERT_EQ(w.opened.size(), 1u);
  EXPECT_EQ(w.opened[0].rfind(content::StoreSettings::kPublisherUrl, 0), 0u) << w.opened[0];
  EXPECT_TRUE(w.ctx.Logged("UTM_1")) << "the design event names the link";
}

}  // namespace

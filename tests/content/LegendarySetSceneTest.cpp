#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/time/Time.h"
#include "game/shell/ItemSelector.h"
#include "game/shell/PlayerSelection.h"
#include "sdk/AdsSdk.h"
#include "tests/content/MenuWorld.h"
#include "tests/game/session/CityWorld.h"

namespace {

using session_testing::CityWorld;

// A career level won on the given store, led to the victory screen's robot-set step.
struct WonLevel : CityWorld {
  explicit WonLevel(std::shared_ptr<engine::PersistentStore> store) : CityWorld({0, 0}, std::move(store)) {
    sdk::AdsBehaviour b;
    b.callbackDelaySeconds = 0.0;
    b.loadDelaySeconds = 0.0;
    Runtime().GetServices().Get<sdk::AdsSdk>()->SetBehaviour(b);
    Land();
    Main().pointsScored = 500;
    Main().LevelCompletedCustom();
    Frames(2);
    menu.Click("VictoryContinueButton");
    Simulate(1.6);  // the complete panel's rows come in
    menu.Click("CompletePanelContinueButton");
  }
  ~WonLevel() { engine::Time::SetTimeScale(1.0f); }
};

// Four levels won fill the first legendary set a stage each, by video or for free; a second
// fill on the same screen adds nothing; the fourth unlocks the set and puts it on, and the
// next win offers the next set from its first stage.
TEST(LegendarySet, TheStageRisesByOnePerLevelWon) {
  auto store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
  store->SetInt("PlayingFirstTime", 1);
  const char* percentBefore[] = {"0% UNLOCKED", "25% UNLOCKED", "50% UNLOCKED", "75% UNLOCKED"};
  for (int won = 1; won <= 4; ++won) {
    SCOPED_TRACE("level won " + std::to_string(won));
    WonLevel w(store);
    ASSERT_TRUE(w.Shown("TryItemPanel"));
    EXPECT_EQ(w.Text("TryItemName"), "Azure Vanguard set");
    EXPECT_EQ(w.Text("TryItemPercent"), percentBefore[won - 1]);
    w.menu.Click(won % 2 == 1 ? "FillRobotFreeButton" : "FillRobotVideoButton");
    EXPECT_FALSE(w.Shown("TryItemFillButtons"));
    w.Simulate(1.2);  // a stage fills in a second
    game::ItemSelector::Instance()->FillItem();  // once per level: a second fill does nothing
    w.Simulate(1.2);
    if (won < 4) {
      EXPECT_EQ(w.Int("CurrentRobotUnlockStage"), won);
      EXPECT_EQ(w.Text("TryItemPercent"), std::to_string(25 * won) + "% Unlocked");
      EXPECT_EQ(w.Int("Player1"), 0);
      EXPECT_TRUE(w.Shown("TryItemSkipButton"));
    } else {
      EXPECT_EQ(w.Int("CurrentRobotUnlockStage", -1), 0);
      EXPECT_EQ(w.Int("Player1"), 1);
      EXPECT_EQ(w.Text("TryItemHeading"), "LEGENDARY SET UNLOCKED!");
      EXPECT_EQ(game::PlayerSelection::selectedSkinIndex, 1);
      EXPECT_FALSE(w.Shown("TryItemSkipButton"));
      w.menu.Click("TryItemContinueButton");
      EXPECT_FALSE(w.Shown("TryItemPanel"));
      EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    }
  }
  WonLevel w(store);
  EXPECT_EQ(w.Text("TryItemName"), "Emerald Warden set");
  EXPECT_EQ(w.Int("CurrentRobotToUnlock"), 2);
  EXPECT_EQ(w.Text("TryItemPercent"), "0% UNLOCKED");
  EXPECT_TRUE(w.Shown("TryItemFillButtons"));
}

// Bought in the garage meanwhile, the set on offer is skipped: the stage goes to the set shown.
TEST(LegendarySet, ASetBoughtMeanwhileIsSkippedAndTheSetShownIsTheOneUnlocked) {
  auto store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
  store->SetInt("PlayingFirstTime", 1);
  store->SetInt("CurrentRobotToUnlock", 1);
  store->SetInt("CurrentRobotUnlockStage", 3);
  store->SetInt("Player1", 1);
  WonLevel w(store);
  EXPECT_EQ(w.Text("TryItemName"), "Emerald Warden set");
  w.menu.Click("FillRobotFreeButton");
  w.Simulate(1.2);
  EXPECT_EQ(w.Int("Player2"), 1);
  EXPECT_EQ(game::PlayerSelection::selectedSkinIndex, 2);
}

}  // namespace

#include <gtest/gtest.h>

#include <string>

#include "engine/device/Device.h"
#include "engine/time/Time.h"
#include "game/economy/DoubleRewardOffer.h"
#include "sdk/AdsSdk.h"
#include "tests/content/LevelOpening.h"
#include "tests/content/MenuWorld.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using session_testing::CityWorld;

namespace {

// Career level 4 won with 1500 points, 3 robots and 2 cars: the victory screen is up.
struct Won : CityWorld {
  explicit Won(sdk::ViewerBehaviour viewer = sdk::ViewerBehaviour::WatchesToEnd) : CityWorld({0, 3}) {
    sdk::AdsBehaviour b;
    b.callbackDelaySeconds = 0.0;
    b.loadDelaySeconds = 0.0;
    b.viewer = viewer;
    Runtime().GetServices().Get<sdk::AdsSdk>()->SetBehaviour(b);
    economy_testing::PlayUntilHud(*this);
    Main().pointsScored = 1500;
    Main().totalRobotsKilled = 3;
    Main().totalCarsDestroyed = 2;
    Main().LevelCompletedCustom();
    Frames(2);
    paid = Int("CashEarned");
  }
  ~Won() { engine::Time::SetTimeScale(1.0f); }
  // The complete panel with its rows all in and its loot box opened.
  void ToCompletePanel() {
    menu.Click("VictoryContinueButton");
    Simulate(2.0);
    paid = Int("CashEarned");
  }
  int paid = 0;  // the balance with the level's pay in (and the loot box's, on the complete panel)
};

// The screen's three steps in order, with the way on beside them all along and the balance in
// its top bar; the complete panel's rows come in one after the other.
TEST(VictoryScreen, ShowsTheFiguresThenTheRewardThenTheRobotOffer) {
  Won w;
  EXPECT_TRUE(w.Shown("VictoryPanel"));
  EXPECT_FALSE(w.Shown("CompletePanel"));
  EXPECT_EQ(w.Text("TotalRobotKilledText"), "3");
  EXPECT_EQ(w.Text("TotalCarsDestroyedText"), "2");
  EXPECT_EQ(w.Text("CoinsEarnedText"), "1500");
  EXPECT_EQ(w.Text("TotalScoreText"), "1505");
  EXPECT_EQ(w.Text("TotalCashText"), std::to_string(w.paid));
  for (const char* way : {"CompletedNextButton", "CompletedRestartButton", "CompletedHomeButton", "CompletedModesButton"}) {
    EXPECT_TRUE(w.Shown(way)) << way;
  }
  w.menu.Click("VictoryContinueButton");
  EXPECT_FALSE(w.Shown("VictoryPanel"));
  EXPECT_TRUE(w.Shown("CompletePanel"));
  const char* rows[] = {"RewardRow", "DoubleRewardButton", "CompletePanelContinueButton"};
  for (int shown = 0; shown <= 3; ++shown) {
    for (int i = 0; i < 3; ++i) EXPECT_EQ(w.Shown(rows[i]), i < shown) << rows[i] << " with " << shown << " in";
    w.Simulate(0.35);
  }
  w.Simulate(0.6);
  EXPECT_EQ(w.Text("RewardText"), "1500");
  w.menu.Click("CompletePanelContinueButton");
  EXPECT_TRUE(w.Shown("TryItemPanel"));
  EXPECT_TRUE(w.Shown("CompletedHomeButton"));
  EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
  w.menu.Click("TryItemSkipButton");
  EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
  EXPECT_FALSE(w.Shown("TryItemPanel"));
}

// The victory video pays 1000 coins and adds them to the level's points, each time it is
// watched; offline the screen says no video is there and pays nothing.
TEST(VictoryScreen, TheVideoPaysAThousandCoinsEachTimeAndNothingOffline) {
  Won w;
  w.menu.Click("VictoryCoinsVideoButton");
  EXPECT_EQ(w.Int("CashEarned"), w.paid + 1000);
  EXPECT_EQ(w.Main().pointsScored, 2500);
  EXPECT_EQ(w.Text("RewardText"), "2500");
  EXPECT_TRUE(w.Shown("CoinsRewardPopup"));
  w.Frames(1);
  EXPECT_EQ(w.Text("TotalCashText"), std::to_string(w.paid + 1000));
  w.menu.Click("CoinsRewardPopupOkButton");
  w.menu.Click("VictoryCoinsVideoButton");
  EXPECT_EQ(w.Int("CashEarned"), w.paid + 2000);
  EXPECT_EQ(w.Main().pointsScored, 3500);
  w.menu.Click("CoinsRewardPopupOkButton");

  engine::Device::Find()->SetReachability(engine::NetworkReachability::NotReachable);
  w.menu.Click("VictoryCoinsVideoButton");
  EXPECT_TRUE(w.Shown("VictoryNoVideoPanel"));
  EXPECT_EQ(w.Int("CashEarned"), w.paid + 2000);
}

// The double reward pays the level's points once more, once, however many videos are asked
// for before its reward comes; a video closed early pays nothing and leaves the offer there.
TEST(VictoryScreen, TheDoubleRewardPaysOnceAndNothingForAVideoClosedEarly) {
  struct Case {
    sdk::ViewerBehaviour viewer;
    int extra;
  };
  for (Case c : {Case{sdk::ViewerBehaviour::WatchesToEnd, 1500}, Case{sdk::ViewerBehaviour::ClosesEarly, 0}}) {
    SCOPED_TRACE(c.extra);
    Won w(c.viewer);
    w.ToCompletePanel();
    ASSERT_TRUE(w.Shown("DoubleRewardButton"));
    // Two videos asked for at once: two rewards may come back.
    game::DoubleRewardOffer::Instance()->WatchRewardedVideo();
    w.menu.Click("DoubleRewardButton");
    w.menu.Settle();
    EXPECT_EQ(w.Int("CashEarned"), w.paid + c.extra);
    EXPECT_EQ(w.Shown("DoubleRewardButton"), c.extra == 0);
    if (c.extra > 0) {
      EXPECT_TRUE(w.Shown("Success2xReward"));
      EXPECT_EQ(w.Text("RewardText"), "3000");
      w.Simulate(2.6);
      EXPECT_FALSE(w.Shown("Success2xReward")) << "gone after 2.5 s of real time";
      EXPECT_NE(w.menu.TryClick("DoubleRewardButton"), engine::UiSystem::ClickResult::Clicked);
    } else {
      EXPECT_EQ(w.Text("RewardText"), "1500");
    }
    EXPECT_EQ(w.Int("CashEarned"), w.paid + c.extra);
  }
}

// The complete panel's loot box opens as the panel shows, over the stopped game, and pays the
// coins it shows, once; the top bar follows. Hidden before it opened, it opens when shown again.
TEST(VictoryScreen, TheLootBoxPaysWhatItShowsOnce) {
  Won w;
  w.menu.Click("VictoryContinueButton");
  SceneObject& panel = *const_cast<SceneObject*>(shell_testing::MenuWorld::Find("CompletePanel"));
  w.Simulate(0.5);
  panel.SetActive(false);
  w.Simulate(2.0);
  panel.SetActive(true);
  w.Simulate(0.9);
  EXPECT_FALSE(w.Shown("LootBoxRewardText"));
  EXPECT_EQ(w.Int("CashEarned"), w.paid);
  w.Simulate(0.2);
  ASSERT_TRUE(w.Shown("LootBoxRewardText"));
  const std::string shown = w.Text("LootBoxRewardText");
  ASSERT_EQ(shown.rfind('+', 0), 0u) << shown;
  const int coins = std::stoi(shown.substr(1));
  EXPECT_GT(coins, 0);
  EXPECT_EQ(w.Int("CashEarned"), w.paid + coins);
  EXPECT_EQ(w.Text("TotalCashText"), std::to_string(w.paid + coins));
  panel.SetActive(false);
  panel.SetActive(true);
  w.Simulate(10.0);
  EXPECT_EQ(shell_testing::MenuWorld::Find("LootBox"), nullptr) << "the box is gone";
  EXPECT_EQ(w.Int("CashEarned"), w.paid + coins);
}

}  // namespace

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/device/DateTime.h"
#include "engine/device/Device.h"
#include "game/shell/DailyReward.h"
#include "tests/content/MenuWorld.h"

namespace {

using shell_testing::MenuWorld;
using Click = engine::UiSystem::ClickResult;

std::shared_ptr<engine::PersistentStore> FreshStore() {
  return std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
}

// The device clock as the test sets it, from the moment the menu is up.
struct Clock {
  engine::DateTime now = engine::DateTime::LocalNow();
  void Install() {
    engine::Device::Current().SetNowSource([this] { return now; });
  }
  // Moves the clock and lets the calendar's once-a-second check see it.
  void Set(MenuWorld& w, engine::DateTime to) {
    now = to;
    w.ctx.Simulate(1.5);
  }
};

engine::DateTime StoredClaimTime(MenuWorld& w) {
  auto t = engine::DateTime::Parse(w.Store().GetString("Reward_Claim_Datetime", ""));
  EXPECT_TRUE(t.has_value()) << w.Store().GetString("Reward_Claim_Datetime", "");
  return t.value_or(engine::DateTime());
}

void OpenCalendar(MenuWorld& w) { w.Click("DailyRewardButton"); }

TEST(DailyRewardScene, DayOneClaimsAtOnceAndDayTwoOpensTwentyThreeHoursLater) {
  MenuWorld w;
  Clock clock;
  clock.Install();
  const engine::DateTime start = StoredClaimTime(w);
  clock.now = start;
  // The first-play help covers the pop-up until it is dismissed.
  EXPECT_TRUE(MenuWorld::Find("DailyRewardReadyPanel")->IsActiveSelf());
  EXPECT_EQ(w.TryClick("DailyReadyClaimButton"), Click::Covered);
  w.DismissTutorial();
  w.Click("DailyReadyClaimButton");
  EXPECT_EQ(w.Int("CashEarned"), 1000);
  EXPECT_TRUE(w.Shown("DailyRewardToast"));
  EXPECT_EQ(w.Text("DailyRewardToast/Message"), "You got 500 Coins");
  EXPECT_EQ(w.Text("MainMenuCoins"), "1000");
  EXPECT_FALSE(w.Shown("DailyRewardReadyPanel"));
  EXPECT_EQ(w.Int("Next_Reward_Index"), 1);
  EXPECT_EQ(w.Int("NotifyTime", -1), 23) << "the hours still to wait";
  w.ctx.Simulate(3.5);
  EXPECT_FALSE(w.Shown("DailyRewardToast"));

  OpenCalendar(w);
  EXPECT_TRUE(w.Shown("DailyDay1/Collected"));
  EXPECT_FALSE(w.Shown("DailyDay2/Lock")) << "the next day is highlighted, not locked";
  EXPECT_TRUE(w.Shown("DailySelected2"));
  EXPECT_TRUE(w.Shown("DailyDay3/Lock"));
  EXPECT_EQ(w.Text("DailyDay2/Amount"), "5 Gems");
  EXPECT_EQ(w.Text("DailyStatus"), "Next reward in 23 hours");
  for (const char* press : {"DailyDay1", "DailyDay2", "DailyClaimButton"}) {
    EXPECT_EQ(w.TryClick(press), Click::NotInteractable) << press;
  }
  clock.Set(w, start.AddHours(22.5));
  EXPECT_EQ(w.TryClick("DailyClaimButton"), Click::NotInteractable);
  EXPECT_EQ(w.Text("DailyStatus"), "Next reward in 1 hour");
  clock.Set(w, start.AddHours(23.0));
  w.Click("DailyDay2");
  EXPECT_EQ(w.Int("DiamondsEarned"), 5);
  EXPECT_EQ(w.Int("CashEarned"), 1000);
  EXPECT_EQ(w.Text("DailyRewardToast/Message"), "You got 5 Gems");
  EXPECT_EQ(w.TryClick("DailyClaimButton"), Click::NotInteractable) << "one claim per day";
  EXPECT_TRUE(w.ctx.Errors().empty()) << w.ctx.Errors().front();
}

// The last day pays, clears the week and starts day 1's wait from that claim.
TEST(DailyRewardScene, TheSeventhDayWrapsToDayOneAfterTheWait) {
  auto store = FreshStore();
  const engine::DateTime base = engine::DateTime::LocalNow();
  store->SetInt("PlayingFirstTime", 1);
  store->SetInt("CashEarned", 0);
  store->SetInt("Next_Reward_Index", 6);
  for (int i = 0; i < 6; ++i) {
    store->SetString("ReadyForClaim" + std::to_string(i), "true");
    store->SetString("Claimed" + std::to_string(i), "true");
  }
  store->SetString("Reward_Claim_Datetime", base.AddHours(-24).ToString());
  MenuWorld w(store);
  Clock clock;
  clock.now = base;
  clock.Install();
  OpenCalendar(w);
  EXPECT_TRUE(w.Shown("DailyDay6/Collected"));
  w.Click("DailyDay7");
  EXPECT_EQ(w.Int("CashEarned"), 5000);
  EXPECT_EQ(w.Int("Next_Reward_Index", -1), 0);
  EXPECT_EQ(w.Int("Week", -1), 0);
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(w.Store().HasKey("Claimed" + std::to_string(i))) << i;
    EXPECT_FALSE(w.Store().HasKey("ReadyForClaim" + std::to_string(i))) << i;
  }
  EXPECT_FALSE(w.Shown("DailyDay1/Collected"));
  EXPECT_FALSE(w.Shown("DailyDay7/Collected"));
  EXPECT_TRUE(w.Shown("DailyDay7/Lock"));
  const engine::DateTime claimed = StoredClaimTime(w);
  clock.Set(w, claimed.AddHours(22.9));
  EXPECT_EQ(w.TryClick("DailyDay1"), Click::NotInteractable);
  clock.Set(w, claimed.AddHours(23.0));
  w.Click("DailyDay1");
  EXPECT_EQ(w.Int("CashEarned"), 5500);
  EXPECT_EQ(w.Int("Next_Reward_Index"), 1);
}

// A clock moved back, a claim time from the future or one that cannot be read: nothing pays
// until a full wait has passed on the clock, then the next day pays once. A restart on the
// moved clock changes nothing.
TEST(DailyRewardScene, ABackwardsClockOrABadClaimTimePaysNothingTwiceAndLocksNothingForGood) {
  struct Case {
    const char* name;
    double claimOffsetHours;  // stored claim time against the clock
    const char* storedText;   // instead of a time, when set
  };
  for (const Case& c : {Case{"clock set back two days", 48.0, nullptr}, Case{"claim a year ahead", 24.0 * 365, nullptr},
                        Case{"unreadable claim time", 0.0, "24/12/2026 7:05"}}) {
    SCOPED_TRACE(c.name);
    auto store = FreshStore();
    const engine::DateTime base = engine::DateTime::LocalNow();
    store->SetInt("PlayingFirstTime", 1);
    store->SetInt("CashEarned", 0);
    store->SetInt("Next_Reward_Index", 1);
    store->SetString("ReadyForClaim0", "true");
    store->SetString("Claimed0", "true");
    store->SetString("Reward_Claim_Datetime",
                     c.storedText != nullptr ? c.storedText : base.AddHours(c.claimOffsetHours).ToString());
    for (int restart = 0; restart < 2; ++restart) {
      MenuWorld w(store);
      Clock clock;
      clock.now = base;
      clock.Install();
      w.ctx.Simulate(1.5);
      EXPECT_FALSE(w.Shown("DailyRewardReadyPanel"));
      OpenCalendar(w);
      EXPECT_EQ(w.TryClick("DailyDay2"), Click::NotInteractable);
      game::DailyReward::Instance()->OnClaimButtonClick();  // a stray call pays nothing either
      game::DailyReward::Instance()->ClaimByRewarded();
      EXPECT_EQ(w.Int("DiamondsEarned"), 0);
      EXPECT_EQ(w.Int("Next_Reward_Index"), 1);
    }
    MenuWorld w(store);
    Clock clock;
    clock.now = base;
    clock.Install();
    clock.Set(w, base.AddHours(23.1));
    OpenCalendar(w);
    w.Click("DailyDay2");
    EXPECT_EQ(w.TryClick("DailyDay2"), Click::NotInteractable);
    game::DailyReward::Instance()->OnClaimButtonClick();
    EXPECT_EQ(w.Int("DiamondsEarned"), 5);
    EXPECT_EQ(w.Int("Next_Reward_Index"), 2);
    EXPECT_TRUE(w.ctx.Errors().empty()) << w.ctx.Errors().front();
  }
}

// A day that came due stays claimable after a restart, whatever the clock says by then.
TEST(DailyRewardScene, ADueDayStaysClaimableAfterARestartOnAnEarlierClock) {
  auto store = FreshStore();
  const engine::DateTime base = engine::DateTime::LocalNow();
  store->SetInt("PlayingFirstTime", 1);
  store->SetInt("Next_Reward_Index", 1);
  store->SetString("Claimed0", "true");
  store->SetString("Reward_Claim_Datetime", base.AddHours(-30).ToString());
  {
    MenuWorld w(store);
    EXPECT_TRUE(w.Shown("DailyRewardReadyPanel"));
    EXPECT_TRUE(w.Store().HasKey("ReadyForClaim1"));
  }
  MenuWorld w(store);
  Clock clock;
  clock.now = base.AddHours(-40);
  clock.Install();
  w.ctx.Simulate(1.5);
  OpenCalendar(w);
  w.Click("DailyClaimButton");
  EXPECT_EQ(w.Int("DiamondsEarned"), 5);
}

}  // namespace

namespace {

// Back from a level to the robot screen on a day that has come due: the pop-up waits on the
// main panel and the garage the player is looking at stays.
TEST(DailyRewardScene, ThePopUpLeavesAGarageOnAnotherScreenAlone) {
  auto store = FreshStore();
  store->SetInt("PlayingFirstTime", 1);
  MenuWorld w(store);
  game::MainMenuManager::isRobotSelectionScene = true;
  w.ReloadMenu();
  w.ctx.Simulate(1.5);
  ASSERT_TRUE(w.Shown("PlayerSelectionPanel"));
  EXPECT_TRUE(w.Shown("Garage"));
  EXPECT_TRUE(MenuWorld::Find("DailyRewardReadyPanel")->IsActiveSelf());
  EXPECT_FALSE(game::DailyReward::Instance()->isDeactivateGarage);
}

}  // namespace

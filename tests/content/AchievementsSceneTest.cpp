/*
 * Drives the achievements screen of the main menu through its buttons and reads back balances,
 * labels, bars and saved values. A test builds a MenuWorld, often over a prepared in-memory store,
 * opens the screen, then clicks by object name and compares texts or the game's singletons.
 * Progress is raised directly on AchievementsAndVCHandler, and claims go through the buttons or
 * straight to VCContainer. Simulated time must pass before a countdown ends, and a success panel
 * is closed before the next click. The store can outlive a world, which is how a restart is played
 * out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "game/shell/VCContainer.h"
#include "tests/content/MenuWorld.h"
#include "tests/content/ScreenLayout.h"

namespace {

using shell_testing::MenuWorld;
using Click = engine::UiSystem::ClickResult;

// Builds a returning player's save in memory. LevelsCompleted is the one value that varies,
// because the career achievement measures itself against it.
std::shared_ptr<engine::PersistentStore> Store(int levelsCompleted = 0) {
  auto store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
  store->SetInt("PlayingFirstTime", 1);
  // Starting from 0 makes later balances plain sums of the claims, such as 500 + 2000 = 2500.
  store->SetInt("CashEarned", 0);
  store->SetInt("LevelsCompleted", levelsCompleted);
  // The day's reward was taken: its pop-up stays away.
  store->SetString("Claimed0", "true");
  store->SetInt("Next_Reward_Index", 1);
  store->SetString("Reward_Claim_Datetime", engine::DateTime::LocalNow().ToString());
  return store;
}

int VC() { return game::AchievementsAndVCHandler::Instance->VC(); }

// Gives -1 when no object has that path, a value no expected fill can equal, so a misspelt path
// fails the comparison. The object found must carry an Image.
float Fill(const std::string& path) {
  const engine::SceneObject* o = MenuWorld::Find(path);
  return o != nullptr ? o->GetComponent<engine::Image>()->FillAmount() : -1.0f;
}

// Watches one video for the card, first sitting out the wait a card sets after a video that
// did not pay; returns the video-coin balance after it.
int WatchFor(MenuWorld& w, int card) {
  if (w.Shown("VCWaitPanel")) {
    // The countdown is about ten seconds long, so 11.5 gets past its end before the text is read.
    w.ctx.Simulate(11.5);
    EXPECT_EQ(w.Text("VCWaitPanel/Box/Wait"), "Video is Ready.");
    w.Click("VCWaitCloseButton");
  }
  w.Click("VideoCard" + std::to_string(card));
  w.Settle();
  // The panel comes up only after a video that paid. It is closed here so that the next call can
  // click a card again.
  if (w.Shown("RewardsSuccessPanel")) w.Click("RewardsSuccessPanelOk");
  return VC();
}

TEST(AchievementsScene, AVideoCardPaysAfterItsVideosAndNotBefore) {
  struct Case {
    int card;
    // Balances are running totals, one for each video. Card 2's {0, 12, 12, 24} means that videos
    // two and four pay 12 each. Card 3's {0, 0, 40, 80, 120, 120} means that three, four and five
    // pay 40 each, and the sixth is the first of a new count.
    std::vector<int> balanceAfterEachVideo;
  };
  // Cards 3 and 4 pay for every video from the third until their count starts over.
  for (const Case& c : {Case{1, {5, 10}}, Case{2, {0, 12, 12, 24}}, Case{3, {0, 0, 40, 80, 120, 120}},
                        Case{4, {0, 0, 100, 200}}}) {
    SCOPED_TRACE("card " + std::to_string(c.card));
    // A new store and world for each card keep both the balance and the video counts at zero at
    // the start.
    MenuWorld w(Store());
    w.Click("AchievementsButton");
    w.Click("VideoCardsTabButton");
    std::vector<int> seen;
    for (std::size_t video = 0; video < c.balanceAfterEachVideo.size(); ++video) seen.push_back(WatchFor(w, c.card));
    EXPECT_EQ(seen, c.balanceAfterEachVideo);
    // The balance has to reach both labels, the one on the cards' tab and the one on the main
    // menu.
    EXPECT_EQ(w.Text("VideoCardsVC"), std::to_string(c.balanceAfterEachVideo.back()));
    EXPECT_EQ(w.Text("MainMenuVC"), std::to_string(c.balanceAfterEachVideo.back()));
  }
}

// Follows card 2 through one full round of two videos: the first only counts, the second pays 12,
// and the count then returns to zero.
TEST(AchievementsScene, AVideoThatDoesNotPayShowsTheCountAndTheWaitBeforeTheNext) {
  MenuWorld w(Store());
  w.Click("AchievementsButton");
  w.Click("VideoCardsTabButton");
  w.Click("VideoCard2");
  EXPECT_EQ(VC(), 0);
  EXPECT_TRUE(w.Shown("VCWaitPanel"));
  EXPECT_EQ(w.Text("VideoCard2/Count"), "1/2");
  EXPECT_EQ(w.Text("VCWaitPanel/Box/ToWatch"), "You have to Watch 2 vidoes to unlock this reward.");
  EXPECT_EQ(w.Text("VCWaitPanel/Box/Watched"), "You have Watched 1/2 Videos.");
  // TryClick hands back the outcome instead of expecting success, so a button that must be dead
  // can be tested.
  EXPECT_EQ(w.TryClick("VCWaitWatchButton"), Click::NotInteractable);
  // The extra 0.05 s puts the reading just after a one-second step of the countdown rather than
  // right on it.
  w.ctx.Simulate(1.05);
  EXPECT_EQ(w.Text("VCWaitPanel/Box/Wait"), "Wait for 9 seconds for next video to load.");
  w.ctx.Simulate(10.0);
  EXPECT_EQ(w.Text("VCWaitPanel/Box/Wait"), "Video is Ready.");
  // The second video is started from the wait panel itself, so this way has to count and pay like
  // a click on the card.
  w.Click("VCWaitWatchButton");
  EXPECT_EQ(VC(), 12);
  EXPECT_TRUE(w.Shown("RewardsSuccessPanel"));
  EXPECT_EQ(w.Text("RewardsSuccessPanel/Box/Message"), "12 VC Coins Earned");
  EXPECT_EQ(w.Text("VideoCard2/Count"), "2/2");
  w.Click("RewardsSuccessPanelOk");
  // The full count 2/2 stays on view after the payment; opening the tab again is what shows the
  // new round's 0/2.
  w.Click("VideoCardsTabButton");
  EXPECT_EQ(w.Text("VideoCard2/Count"), "0/2");
}

TEST(AchievementsScene, WithoutNetworkTheCardSaysSoAndPaysNothing) {
  // The last argument takes the network away.
  MenuWorld w(Store(), 1, false);
  w.Click("AchievementsButton");
  w.Click("VideoCardsTabButton");
  w.Click("VideoCard1");
  EXPECT_TRUE(w.Shown("RewardsNoVideoPanel"));
  // The notice takes the place of the achievements screen instead of lying over it.
  EXPECT_FALSE(w.Shown("AchievementsScreen"));
  EXPECT_EQ(VC(), 0);
}

// The claim of a lasting total (career levels) and of a counter of one run (robots defeated):
// each pays once, and after a restart stays claimed.
TEST(AchievementsScene, AnAchievementClaimsOnceAndTheClaimSurvivesARestart) {
  // Both worlds share this store. The inner block destroys the first world before the second is
  // built, so only what was saved crosses the restart.
  auto store = Store(10);
  {
    MenuWorld w(store);
    game::AchievementsAndVCHandler::Raise(&game::DATA::Kill30Enemies, 29);
    w.Click("AchievementsButton");
    EXPECT_EQ(w.TryClick("ClaimAchievement2"), Click::NotInteractable) << "29 of 30";
    EXPECT_EQ(w.Text("Achievement2/Progress"), "29/30");
    // Without an amount the counter goes up by one, from 29 to the target of 30.
    game::AchievementsAndVCHandler::Raise(&game::DATA::Kill30Enemies);
    w.Click("AchievementsTabButton");
    w.Click("ClaimAchievement2");
    EXPECT_EQ(w.Int("CashEarned"), 500);
    EXPECT_EQ(w.Text("RewardsSuccessPanel/Box/Message"), "You got 500 Coins");
    w.Click("RewardsSuccessPanelOk");
    w.Click("ClaimAchievement10");
    // The 500 of the first claim plus 2000 for the ten career levels.
    EXPECT_EQ(w.Int("CashEarned"), 2500);
    w.Click("RewardsSuccessPanelOk");
    for (const char* claim : {"ClaimAchievement2", "ClaimAchievement10"}) {
      EXPECT_EQ(w.TryClick(claim), Click::NotInteractable) << claim;
    }
    // Calling the claim directly gets round the dead button, so the refusal must come from the
    // claim itself. The index counts from zero: 9 is Achievement10.
    game::VCContainer::Instance()->ClaimAchievement(9);
    EXPECT_EQ(w.Int("CashEarned"), 2500) << "a claim pays once";
    EXPECT_EQ(w.Text("Achievement10/Progress"), "Claimed");
    EXPECT_EQ(w.Text("MainMenuCoins"), "2500");
  }
  MenuWorld w(store);
  // The run's counter is brought back to its target, so a dead button can only mean that the claim
  // was remembered, not that progress is short.
  game::AchievementsAndVCHandler::Raise(&game::DATA::Kill30Enemies, 30);
  w.Click("AchievementsButton");
  for (const char* claim : {"ClaimAchievement2", "ClaimAchievement10"}) {
    EXPECT_EQ(w.TryClick(claim), Click::NotInteractable) << claim << " after the restart";
  }
  game::VCContainer::Instance()->ClaimAchievement(9);
  game::VCContainer::Instance()->ClaimAchievement(1);
  EXPECT_EQ(w.Int("CashEarned"), 2500);
  EXPECT_EQ(w.Text("Achievement2/Progress"), "Claimed");
  EXPECT_TRUE(w.ctx.Errors().empty()) << w.ctx.Errors().front();
}

// The three rows stand at 60 of 30, 5 of 20 and 5 of 10. A row's own bar and text stop at full,
// while the overall value takes the first as 2.0, giving 2.75 / 10 = 0.275.
TEST(AchievementsScene, BarsShowProgressAndTheOverallBarCountsPastATarget) {
  MenuWorld w(Store(5));
  game::AchievementsAndVCHandler::Raise(&game::DATA::DestroyTrafficCars, 60);
  game::AchievementsAndVCHandler::Raise(&game::DATA::_20RingsWithJet, 5);
  w.Click("AchievementsButton");
  EXPECT_FLOAT_EQ(Fill("Achievement1/Bar"), 1.0f);
  EXPECT_FLOAT_EQ(Fill("Achievement8/Bar"), 0.25f);
  EXPECT_FLOAT_EQ(Fill("Achievement10/Bar"), 0.5f);
  EXPECT_EQ(w.Text("Achievement1/Progress"), "30/30");
  // Twice 30, a quarter and a half, over ten.
  const float overall = (2.0f + 0.25f + 0.5f) / 10.0f;
  EXPECT_FLOAT_EQ(game::VCContainer::Instance()->mainfillbarvalue, overall);
  // Opening the tab works the sum out again. It must start from zero, or the second opening would
  // give 0.55.
  w.Click("AchievementsTabButton");
  EXPECT_FLOAT_EQ(game::VCContainer::Instance()->mainfillbarvalue, overall) << "opened again, the same";
  EXPECT_FLOAT_EQ(Fill("OverallBar"), overall);
}

TEST(AchievementsScene, TheCalendarAndTheRewardScreensFitLandscapeAndPortraitWindows) {
  using layout_testing::kWindowSizes;
  for (const auto& size : kWindowSizes) {
    engine::InputState::Current().SetScreenSize(size.width, size.height);
    MenuWorld w;
    // Set on both sides of the construction, so that the scene loads at this size and the checks
    // run at it too.
    engine::InputState::Current().SetScreenSize(size.width, size.height);
    w.DismissTutorial();
    ASSERT_TRUE(w.Shown("DailyRewardReadyPanel"));
    layout_testing::ExpectScreenFits("main menu with the daily reward", size);
    w.Click("DailyReadyCalendarButton");
    layout_testing::ExpectScreenFits("calendar", size);
    w.Click("DailyDay1");
    layout_testing::ExpectScreenFits("calendar after a claim", size);
    w.Click("DailyBackButton");
    w.Click("AchievementsButton");
    layout_testing::ExpectScreenFits("achievements", size);
    w.Click("VideoCardsTabButton");
    layout_testing::ExpectScreenFits("video cards", size);
    // Card 3 does not pay for its first video, so this click brings up the wait panel to be
    // measured.
    w.Click("VideoCard3");
    layout_testing::ExpectScreenFits("video card wait", size);
    EXPECT_TRUE(w.ctx.Errors().empty()) << w.ctx.Errors().front();
  }
  // The screen size is shared by the whole process, so the usual window is put back for the tests
  // that follow.
  engine::InputState::Current().SetScreenSize(1280, 720);
}

}  // namespace

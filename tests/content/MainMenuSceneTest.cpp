/*
 * Walks the main menu's panels by button name and checks what they show, store and load. Each test
 * builds a menu world, on a fresh store or on one seeded with progress and balances, because the
 * menu reads these keys when it opens. Level and mode choices live in static members of the menu
 * manager, so they are compared there and can be set before a reload to imitate a return from
 * play. Two tests use a store on disk and open it twice to cover a restart, and the tests that
 * count ads compare the count before and after a click.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/content/MenuWorld.h"

namespace {

using shell_testing::MenuWorld;

// Main panel -> mode selection -> the given mode -> its next screen.
void ChooseMode(MenuWorld& w, int mode) {
  // Needs the main panel in front. The last of these clicks also shows an interstitial, so a test
  // that counts ads must take its starting count with that in mind.
  w.Click("PlayButton");
  w.Click("ModeButton" + std::to_string(mode));
  w.Click("SelectModeButton");
}

void CareerToGarage(MenuWorld& w) {
  // Mode 0 leads through the level panel. Level buttons count from 1, so LevelButton1 is level
  // index 0, the one level open on a fresh store.
  ChooseMode(w, 0);
  w.Click("LevelButton1");
  w.Click("SelectLevelButton");
}

TEST(MainMenuScene, FreshStoreSeedsCoinsOpensLevelOneOnlyAndShowsTheTutorial) {
  MenuWorld w;
  // The fallback of -1 tells a missing key from a stored number: 500 can come only from the store
  // itself.
  EXPECT_EQ(w.Int("CashEarned", -1), 500);
  EXPECT_EQ(w.Text("MainMenuCoins"), "500");
  EXPECT_EQ(w.Text("MainMenuDiamonds"), "0");
  EXPECT_TRUE(w.Shown("TutorialPanel"));
  EXPECT_FALSE(w.Shown("RateUsPanel"));
  // The hint leaves the menu usable and goes with the main panel.
  ChooseMode(w, 0);
  ASSERT_TRUE(w.Shown("LevelPanel"));
  EXPECT_EQ(game::MainMenuManager::LevelNum, 0);
  EXPECT_TRUE(w.Shown("LevelButton1/Selected"));
  EXPECT_FALSE(w.Shown("LevelButton1/Lock"));
  EXPECT_TRUE(w.Shown("LevelButton2/Lock"));
  EXPECT_EQ(w.TryClick("LevelButton2"), engine::UiSystem::ClickResult::NotInteractable);
  EXPECT_NE(w.Text("LevelDescription"), "");
  // The message is built only when the check fails, so front() is not called on an empty list.
  EXPECT_TRUE(w.ctx.Errors().empty()) << w.ctx.Errors().front();
}

TEST(MainMenuScene, RateUsPanelNeedsExactlyTwoCompletedLevels) {
  // The values on both sides of 2 show that the test is for equality, not for a minimum: the panel
  // is gone again at 3.
  for (const auto& [completed, shown] : {std::pair{1, false}, {2, true}, {3, false}}) {
    auto store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
    store->SetInt("LevelsCompleted", completed);
    MenuWorld w(store);
    EXPECT_EQ(w.Shown("RateUsPanel"), shown) << "LevelsCompleted " << completed;
  }
}

TEST(MainMenuScene, RateUsOpensTheStorePageOfThisApp) {
  auto store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
  store->SetInt("LevelsCompleted", 2);
  // The value the menu itself stores once a game has been started, so this player is no newcomer.
  store->SetInt("PlayingFirstTime", 1);
  MenuWorld w(store);
  w.Click("RateUsYesButton");
  ASSERT_EQ(w.opened.size(), 1u);
  EXPECT_EQ(w.opened[0], std::string(content::StoreSettings::kAppDetailsUrl) + content::StoreSettings::kPackageId);
  EXPECT_FALSE(w.Shown("RateUsPanel"));
}

TEST(MainMenuScene, LevelsCompletedPicksTheHighestOpenLevel) {
  auto store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
  store->SetInt("LevelsCompleted", 3);
  MenuWorld w(store);
  ChooseMode(w, 0);
  // The number of completed levels is also the index of the next one: 3 done gives index 3, which
  // is LevelButton4, and LevelButton5 is still locked.
  EXPECT_EQ(game::MainMenuManager::LevelNum, 3);
  EXPECT_TRUE(w.Shown("LevelButton4/Selected"));
  EXPECT_TRUE(w.Shown("LevelButton5/Lock"));
  // An open level below the highest can be chosen, and the highlight moves with it.
  w.Click("LevelButton2");
  EXPECT_EQ(game::MainMenuManager::LevelNum, 1);
  EXPECT_FALSE(w.Shown("LevelButton4/Selected"));
}

// Past the last level (every level done, or the unlock video, which has no cap) the menu
// offers the last level and its start runs to the end: return flags, rate-us, tutorial.
TEST(MainMenuScene, ProgressPastTheLastLevelOffersTheLastOneAndTheStartRunsToTheEnd) {
  for (const auto& [mode, key] : {std::pair{0, "LevelsCompleted"}, {3, "LevelsCompleted1"}, {4, "LevelsCompleted4"}}) {
    SCOPED_TRACE(key);
    auto store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
    // Ten levels have the indices 0 to 9, so a count of 10 points one past the end and must be
    // brought down to 9, LevelButton10.
    store->SetInt(key, 10);
    MenuWorld w(store);
    EXPECT_TRUE(w.Shown("TutorialPanel"));
    game::MainMenuManager::modeIndex = mode;
    // The mode and this flag are static and survive the reload, which is how a return from play
    // asks the menu to open in the garage.
    game::MainMenuManager::isRobotSelectionScene = true;
    w.ReloadMenu();
    EXPECT_FALSE(game::MainMenuManager::isRobotSelectionScene) << "a flag left set reopens the garage later";
    EXPECT_TRUE(w.Shown("PlayerSelectionPanel"));
    // Both sit on screens hidden behind the garage; what counts is that they were switched on.
    EXPECT_TRUE(MenuWorld::Find("TutorialPanel")->IsActiveSelf());
    EXPECT_EQ(game::MainMenuManager::LevelNum, 9);
    EXPECT_TRUE(MenuWorld::Find("LevelButton10/Selected")->IsActiveSelf());
    EXPECT_FALSE(MenuWorld::Find("LevelButton10/Lock")->IsActiveSelf());
    EXPECT_TRUE(w.ctx.Errors().empty()) << w.ctx.Errors().front();
  }
  // The mode screen's select button still shows its interstitial.
  auto store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
  store->SetInt("LevelsCompleted", 10);
  MenuWorld w(store);
  // Taken after the menu has opened, so only ads shown by the mode screen's clicks are counted.
  const int before = w.InterstitialsShown();
  ChooseMode(w, 0);
  EXPECT_EQ(w.InterstitialsShown() - before, 1);
  EXPECT_TRUE(w.Shown("LevelPanel"));
  EXPECT_EQ(game::MainMenuManager::LevelNum, 9);
}

// A level index with no button ends that selection alone, with one line however often it
// comes.
TEST(MainMenuScene, ALevelWithoutAButtonEndsItsSelectionAloneAndLogsOnce) {
  MenuWorld w;
  ChooseMode(w, 0);
  game::MainMenuManager& menu = *game::MainMenuManager::instance;
  for (int visit = 0; visit < 3; ++visit) {
    // Called directly, since no button carries index 12.
    menu.LevelSelectionFunction(12);
    EXPECT_EQ(game::MainMenuManager::LevelNum, 0);
    // The old highlight is cleared before the lookup fails, so no level looks chosen although
    // LevelNum still holds 0.
    EXPECT_FALSE(w.Shown("LevelButton1/Selected"));
    w.Click("LevelBackButton");
    // Going back and selecting the mode again runs the normal level choice, which puts the
    // highlight back on level 1 before the next round.
    w.Click("SelectModeButton");
  }
  // Three failing calls leave one error, so a repeated mistake does not flood the log.
  ASSERT_EQ(w.ctx.Errors().size(), 1u);
  EXPECT_NE(w.ctx.Errors()[0].find("index 12 out of range (size 10)"), std::string::npos) << w.ctx.Errors()[0];
  EXPECT_TRUE(w.Shown("LevelButton1/Selected")) << "the next visit selects as before";
}

TEST(MainMenuScene, ShopVideoCountsSurviveAMenuReload) {
  MenuWorld w;
  w.DismissTutorial();
  w.Click("ShopButton");
  w.Click("Shop1000CoinsButton");
  w.Click("Shop10DiamondsButton");
  ASSERT_EQ(w.Text("CoinsVideoCount"), "Video Count : 1");
  // The reload builds the menu's texts anew, so the counts shown afterwards must come from state
  // that outlives the scene.
  w.ReloadMenu();
  EXPECT_EQ(w.Text("CoinsVideoCount"), "Video Count : 1");
  EXPECT_EQ(w.Text("DiamondsVideoCount"), "Video Count : 2");
}

TEST(MainMenuScene, ThousandCoinOfferPaysOnEverySecondVideo) {
  MenuWorld w;
  w.DismissTutorial();
  w.Click("ShopButton");
  w.Click("Shop1000CoinsButton");
  // The first video only raises the count. The second pays the whole offer, taking the seeded 500
  // to 1500.
  EXPECT_EQ(w.Int("CashEarned"), 500);
  EXPECT_EQ(w.Text("CoinsVideoCount"), "Video Count : 1");
  EXPECT_FALSE(w.Shown("SuccessPanelCoins"));
  w.Click("Shop1000CoinsButton");
  EXPECT_EQ(w.Int("CashEarned"), 1500);
  EXPECT_EQ(w.Text("CoinsVideoCount"), "Video Count : 2");
  EXPECT_TRUE(w.Shown("SuccessPanelCoins"));
  EXPECT_EQ(w.Text("ShopCoins"), "1500");
  EXPECT_EQ(w.RewardedShown(), 2);
}

TEST(MainMenuScene, TenDiamondOfferPaysOnceInThreeVideos) {
  MenuWorld w;
  w.DismissTutorial();
  w.Click("ShopButton");
  for (int i = 0; i < 3; ++i) {
    // Checked before each click, so the balance is seen to be zero after no video, after one and
    // after two; the third pays all ten at once.
    EXPECT_EQ(w.Int("DiamondsEarned"), 0) << "after video " << i;
    w.Click("Shop10DiamondsButton");
  }
  EXPECT_EQ(w.Int("DiamondsEarned"), 10);
  EXPECT_EQ(w.Text("DiamondsVideoCount"), "Video Count : 3");
  EXPECT_EQ(w.Text("ShopDiamonds"), "10");
}

TEST(MainMenuScene, RobotNextShowsAnInterstitialOnTheFirstAndThirdClick) {
  MenuWorld w;
  CareerToGarage(w);
  ASSERT_TRUE(w.Shown("RobotSection"));
  std::vector<int> shown;
  for (int click = 1; click <= 4; ++click) {
    // Counted anew for every click and after the way to the garage, so the mode screen's own
    // interstitial stays out of the list.
    const int before = w.InterstitialsShown();
    w.Click("RobotSelectButton");
    shown.push_back(w.InterstitialsShown() - before);
    ASSERT_TRUE(w.Shown("AircraftSection"));
    // Going back lets the same button be pressed again; the click count must carry over, or every
    // click would count as the first.
    w.Click("AircraftBackButton");
    ASSERT_TRUE(w.Shown("RobotSection"));
  }
  EXPECT_EQ(shown, (std::vector<int>{1, 0, 1, 0}));
}

TEST(MainMenuScene, GunWarSkipsRobotSelectionAndBackReturnsToModes) {
  MenuWorld w;
  ChooseMode(w, 3);
  w.Click("SelectLevelButton");
  EXPECT_TRUE(w.Shown("AircraftSection"));
  EXPECT_FALSE(w.Shown("RobotSection"));
  // With the robot step left out there is nothing before the aircraft in the garage, so Back
  // closes the garage and returns to mode selection.
  w.Click("AircraftBackButton");
  EXPECT_TRUE(w.Shown("ModeSelection"));
  EXPECT_FALSE(w.Shown("PlayerSelectionPanel"));
}

TEST(MainMenuScene, PlayLoadsTheModesGameplayScene) {
  // Each pair is a mode and the build index of the scene it must load.
  for (const auto& [mode, scene] : {std::pair{0, 2}, {4, 6}}) {
    MenuWorld w;
    ChooseMode(w, mode);
    w.Click("SelectLevelButton");
    w.Click("RobotSelectButton");
    w.Click("AircraftNextButton");
    // The test steps no frames between this click and the second request, so both fall within the
    // same load.
    ASSERT_TRUE(engine::UiSystem::Current().ClickByName("ParachutePlayButton"));
    EXPECT_TRUE(w.Shown("Loading"));
    // A second tap while loading starts nothing more (the loading screen also covers it).
    game::MainMenuManager& menu = *game::MainMenuManager::instance;
    auto load = menu.async;
    menu.OnParachuteSelectionNextClick();
    // A second load would have put a new handle here; the same one shows that the request was
    // ignored.
    EXPECT_EQ(menu.async, load);
    w.ctx.StepFrames(30);
    EXPECT_EQ(w.ActiveScene(), scene) << "mode " << mode;
    // Starting a game writes this key; the store was fresh, so the 1 comes from the play just
    // made.
    EXPECT_EQ(w.Int("PlayingFirstTime"), 1);
  }
}

TEST(MainMenuScene, AircraftCostingTheWholeBalanceLeavesNothing) {
  // The price is 1500: the exact sum must be enough and leave 0, while one coin less must buy
  // nothing and leave the balance alone.
  for (const auto& [cash, bought] : {std::pair{1500, true}, {1499, false}}) {
    auto store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
    store->SetInt("CashEarned", cash);
    MenuWorld w(store);
    CareerToGarage(w);
    w.Click("RobotSelectButton");
    w.Click("AircraftRightButton");
    ASSERT_TRUE(w.Shown("Aircraft1"));
    EXPECT_EQ(w.Text("AircraftPrice/Coins"), "1500");
    w.Click("AircraftBuyButton");
    EXPECT_EQ(w.Int("Aircraft1"), bought ? 1 : 0);
    EXPECT_EQ(w.Int("CashEarned"), bought ? 0 : 1499);
    EXPECT_EQ(w.Shown("AircraftNextButton"), bought);
    EXPECT_EQ(w.Text("GarageCoins"), bought ? "0" : "1499");
  }
}

TEST(MainMenuScene, SelectWithACollectibleRobotShownKeepsTheChoice) {
  auto store = std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::InMemory());
  // A robot is owned when its key is 1, so robots 1 and 2 both count as the player's here.
  store->SetInt("Player1", 1);
  store->SetInt("Player2", 1);
  MenuWorld w(store);
  CareerToGarage(w);
  w.Click("RobotRightButton");
  w.Click("RobotSelectButton");
  EXPECT_EQ(w.Int("SelectedPlayer"), 1);
  w.Click("AircraftBackButton");
  // The garage still shows robot 1 after Back, so one step to the right brings up robot 2.
  w.Click("RobotRightButton");
  ASSERT_TRUE(w.Shown("Robot2"));
  w.Click("RobotSelectButton");
  // Robot 2 was on show when the button was pressed, yet the stored choice stays at 1.
  EXPECT_EQ(w.Int("SelectedPlayer"), 1);
}

TEST(MainMenuScene, ParachuteNeedsThreeVideosAndKeepsTheCountAcrossRestarts) {
  const std::string path = ::testing::TempDir() + "shell-parachute.db";
  // A file left by an earlier run would bring its counts along and unlock the parachute too soon.
  std::filesystem::remove(path);
  auto toParachutes = [](MenuWorld& w) {
    CareerToGarage(w);
    w.Click("RobotSelectButton");
    w.Click("AircraftNextButton");
    w.Click("ParachuteLeftButton");  // wraps to the third parachute
    ASSERT_TRUE(w.Shown("ParachuteNight"));
  };
  {
    MenuWorld w(std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::OpenFile(path)));
    toParachutes(w);
    w.Click("ParachuteVideoButton");
    w.Click("ParachuteVideoButton");
    // Two of the three videos: the count is already stored while the parachute stays locked and
    // cannot be played.
    EXPECT_EQ(w.Int("ParachuteNightads"), 2);
    EXPECT_EQ(w.Int("Parachute2"), 0);
    EXPECT_FALSE(w.Shown("ParachutePlayButton"));
  }
  // The first world ended with its block, so the file is opened again as after a restart, and one
  // more video must be enough.
  MenuWorld w(std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::OpenFile(path)));
  toParachutes(w);
  w.Click("ParachuteVideoButton");
  EXPECT_EQ(w.Int("Parachute2"), 1);
  EXPECT_TRUE(w.Shown("ParachuteUnlockedPanel"));
  EXPECT_TRUE(w.Shown("ParachutePlayButton"));
}

TEST(MainMenuScene, BalancesSurviveARestartWithoutBeingSeededAgain) {
  const std::string path = ::testing::TempDir() + "shell-restart.db";
  std::filesystem::remove(path);
  {
    MenuWorld w(std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::OpenFile(path)));
    // Zero is the telling value: a menu that took an empty balance for a new player would seed the
    // 500 coins again.
    w.Store().SetInt("CashEarned", 0);
    w.Store().SetInt("SelectedPlayer", 1);
  }
  MenuWorld w(std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::OpenFile(path)));
  // With -1 as the fallback, a result of 0 proves that the key survived in the file and was not
  // just missing.
  EXPECT_EQ(w.Int("CashEarned", -1), 0);
  EXPECT_EQ(w.Text("MainMenuCoins"), "0");
  EXPECT_EQ(game::DataController::SeletedPlayer(), 1);
}

}  // namespace

#include "app/EconomyScript.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/store/PersistentStore.h"
#include "game/shell/AchievementsAndVCHandler.h"
#include "game/shell/PrefKeys.h"

namespace app {

void LogBalances(const std::string& label) {
  const engine::PersistentStore& store = engine::PersistentStore::Current();
  auto figure = [&](const char* key) {
    return store.HasKey(key) ? engine::FormatInt(store.GetInt(key, 0)) : std::string("none");
  };
  // Video coins live in memory for the run, with the menu's handler: shown in the menu only.
  std::string vc;
  if (game::AchievementsAndVCHandler* handler = game::AchievementsAndVCHandler::Instance.Get()) {
    vc = ", video coins " + engine::FormatInt(handler->VC());
  }
  engine::Log::Info("[autoplay] store (" + label + "): coins " + figure(game::PrefKeys::CashEarned) + ", diamonds " +
                    figure(game::PrefKeys::DiamondsEarned) + vc + ", career levels " +
                    figure(game::PrefKeys::LevelsCompleted) + ", robot 2 owned " + figure("Player1"));
}

bool StoreIsFresh() {
  const engine::PersistentStore& store = engine::PersistentStore::Current();
  for (const char* key : {game::PrefKeys::CashEarned, game::PrefKeys::DiamondsEarned, game::PrefKeys::LevelsCompleted,
                          "Player1", "Next_Reward_Index"}) {
    if (store.HasKey(key)) return false;
  }
  return true;
}

std::vector<AutoplayStep> EconomyScript() {
  using K = AutoplayStep::Kind;
  std::vector<AutoplayStep> steps;
  auto add = [&](std::vector<AutoplayStep> more) { steps.insert(steps.end(), more.begin(), more.end()); };
  auto balances = [](const std::string& label) { return AutoplayStep{K::Balances, label, 0.0}; };

  add({{K::FreshStore, "", 0.0}, balances("fresh"), {K::Say, "splash", 0.0}, {K::WaitFor, "PlayButton", 15.0},
       balances("main menu"), {K::ClickIfShown, "TutorialOkButton", 2.0}});

  // The daily reward: the first day's slot is ready at once.
  add({{K::Say, "daily reward", 0.0},
       {K::ClickIfShown, "DailyReadyCalendarButton", 3.0},
       {K::ClickIfShown, "DailyRewardButton", 2.0},
       {K::Click, "DailyClaimButton", 5.0},
       {K::Wait, "", 1.0},
       balances("daily reward claimed"),
       {K::ClickIfShown, "DailyBackButton", 2.0}});

  // The video reward cards: the first pays on every video; the second after two, with the wait
  // for the next video between them.
  add({{K::Say, "video reward cards", 0.0},
       {K::Click, "AchievementsButton", 5.0},
       {K::Click, "VideoCardsTabButton", 5.0},
       {K::Click, "VideoCard1", 10.0},
       {K::Say, "watching a video for card 1", 0.0},
       {K::Wait, "", 2.0},
       {K::ClickIfShown, "RewardsSuccessPanelOk", 3.0},
       balances("after a video for card 1"),
       {K::Click, "VideoCard2", 10.0},
       {K::Say, "watching a video for card 2", 0.0},
       {K::Wait, "", 2.0},
       balances("after the first video for card 2"),
       {K::Click, "VCWaitWatchButton", 15.0},
       {K::Say, "watching the next video for card 2", 0.0},
       {K::Wait, "", 2.0},
       {K::ClickIfShown, "RewardsSuccessPanelOk", 3.0},
       balances("after the second video for card 2"),
       {K::Click, "AchievementsBackButton", 5.0}});

  // Career level 1, won by fighting.
  add({{K::Say, "career level 1", 0.0},
       {K::Click, "PlayButton", 2.0},
       {K::Click, "ModeButton0", 2.0},
       {K::Click, "SelectModeButton", 2.0},
       {K::Click, "LevelButton1", 2.0},
       {K::Click, "SelectLevelButton", 2.0},
       {K::Click, "RobotSelectButton", 2.0},
       {K::Click, "AircraftNextButton", 2.0},
       {K::Click, "ParachutePlayButton", 2.0},
       {K::WaitFor, "SkipButton", 20.0},
       {K::Click, "SkipButton", 2.0},
       {K::ClickIfShown, "DiveButton", 12.0},
       {K::ClickIfShown, "OpenParachuteButton", 8.0},
       {K::WaitFor, "PauseButton", 30.0},
       {K::ClickIfShown, "ObjectiveOkButton", 6.0},
       balances("level 1 started"),
       {K::Say, "fight", 0.0},
       {K::Fight, "VictoryContinueButton", 240.0},
       {K::WaitFor, "VictoryContinueButton", 1.0},
       {K::Say, "level 1 won", 0.0},
       balances("level 1 paid")});

  // The complete panel: its loot box opens, then the reward is doubled for a video.
  add({{K::Click, "VictoryContinueButton", 5.0},
       {K::Wait, "", 1.5},
       balances("loot box opened"),
       {K::Click, "DoubleRewardButton", 10.0},
       {K::Say, "watching the video for the double reward", 0.0},
       {K::Wait, "", 3.0},
       balances("reward doubled"),
       {K::Click, "CompletedHomeButton", 10.0},
       {K::WaitFor, "PlayButton", 30.0}});

  // An achievement earned by fighting: level 1's kills and four survival rounds (the bot brings
  // down nine to eighteen robots in each before they bring it down) pass the 30 of "Kill 30
  // enemies", which is then claimed on the achievements screen.
  for (const char* round : {"survival round 1", "survival round 2", "survival round 3", "survival round 4"}) {
    add({{K::Say, round, 0.0},
         {K::Click, "PlayButton", 2.0},
         {K::Click, "ModeButton1", 2.0},
         {K::Click, "SelectModeButton", 2.0},
         {K::Click, "RobotSelectButton", 2.0},
         {K::Click, "AircraftNextButton", 2.0},
         {K::Click, "ParachutePlayButton", 2.0},
         {K::ClickIfShown, "DiveButton", 12.0},
         {K::ClickIfShown, "OpenParachuteButton", 8.0},
         {K::WaitFor, "PauseButton", 30.0},
         {K::ClickIfShown, "ObjectiveOkButton", 6.0},
         {K::Fight, "FailedHomeButton", 90.0},
         {K::WaitFor, "FailedHomeButton", 180.0},
         {K::Click, "FailedHomeButton", 5.0},
         {K::WaitFor, "PlayButton", 30.0},
         {K::ClickIfShown, "DailyReadyLaterButton", 1.0}});
  }
  add({{K::Say, "achievement: kill 30 enemies", 0.0},
       balances("before the claim"),
       {K::Click, "AchievementsButton", 5.0},
       {K::Click, "ClaimAchievement2", 5.0},
       {K::Wait, "", 1.0},
       balances("achievement claimed"),
       {K::ClickIfShown, "RewardsSuccessPanelOk", 3.0},
       {K::Click, "AchievementsBackButton", 5.0}});

  // A robot bought with the coins earned.
  add({{K::Say, "garage: buying robot 2", 0.0},
       {K::Click, "PlayButton", 2.0},
       {K::Click, "ModeButton0", 2.0},
       {K::Click, "SelectModeButton", 2.0},
       {K::Click, "SelectLevelButton", 2.0},
       {K::Click, "RobotRightButton", 2.0},
       {K::Click, "RobotBuyButton", 2.0},
       {K::Click, "BuyWithCoinsButton", 2.0},
       {K::Wait, "", 1.0},
       balances("robot 2 bought"),
       {K::Say, "economy done", 0.0},
       {K::Quit, "", 0.0}});
  return steps;
}

}  // namespace app

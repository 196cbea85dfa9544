#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/store/PersistentStore.h"
#include "tests/e2e/GameProcess.h"

namespace {

// The coins of the balance line printed under `label`, or -1.
int CoinsAt(const std::string& output, const std::string& label) {
  const std::string mark = "[autoplay] store (" + label + "): coins ";
  const std::size_t at = output.find(mark);
  return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + mark.size());
}

// The video coins of the balance line printed under `label`, or -1.
int VideoCoinsAt(const std::string& output, const std::string& label) {
  const std::size_t line = output.find("[autoplay] store (" + label + "): ");
  const std::string mark = "video coins ";
  const std::size_t at = line == std::string::npos ? line : output.find(mark, line);
  return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + mark.size());
}

// From a fresh store the economy script claims the daily reward, watches the video-coin
// videos, wins career level 1, opens the complete panel's loot box, doubles the level's reward and buys the second robot with the coins,
// printing the balances at each step; each payout shows in the next balance, and the store
// holds the last one. A second run on that store is refused: it is no longer fresh.
TEST(EconomyAutoplay, EarnsFromAFreshStoreAndBuysARobot) {
  const auto data = e2e::FreshDataDir("economy");
  const std::string command =
      e2e::GameBinary().string() + " --headless --seed 3 --autoplay economy --data-dir '" + data.string() + "' 2>&1";
  int status = -1;
  const std::string output = e2e::RunGame(command, status);
  ASSERT_EQ(status, 0) << output;
  EXPECT_NE(output.find("[autoplay] store (fresh): coins none"), std::string::npos) << output;
  const int menu = CoinsAt(output, "main menu");
  const int daily = CoinsAt(output, "daily reward claimed");
  const int paid = CoinsAt(output, "level 1 paid");
  const int loot = CoinsAt(output, "loot box opened");
  const int doubled = CoinsAt(output, "reward doubled");
  const int bought = CoinsAt(output, "robot 2 bought");
  EXPECT_GT(daily, menu) << output;
  EXPECT_GT(paid, daily);
  // The first card pays 5 video coins a video, the second 12 after its second video only.
  EXPECT_EQ(VideoCoinsAt(output, "after a video for card 1"), 5) << output;
  EXPECT_EQ(VideoCoinsAt(output, "after the first video for card 2"), 5);
  EXPECT_EQ(VideoCoinsAt(output, "after the second video for card 2"), 17);
  // The double reward pays the level's points once more, exactly.
  const std::string reward = "[ui] text VictoryPanel/CoinsEarnedText: \"";
  const std::size_t at = output.find(reward);
  ASSERT_NE(at, std::string::npos) << output;
  EXPECT_GT(loot, paid) << "the complete panel's loot box pays";
  EXPECT_EQ(doubled, loot + std::atoi(output.c_str() + at + reward.size()));
  // Survival rounds pay their kills, then the kill achievement pays its coins on the claim.
  const int beforeClaim = CoinsAt(output, "before the claim");
  const int claimed = CoinsAt(output, "achievement claimed");
  EXPECT_GT(beforeClaim, doubled);
  EXPECT_GT(claimed, beforeClaim) << "the claimed achievement pays";
  EXPECT_EQ(bought, claimed - 2000) << "the second robot costs 2000 coins";
  EXPECT_NE(output.find("robot 2 owned 1"), std::string::npos);
  const std::size_t error = output.find("error:");
  EXPECT_EQ(error, std::string::npos) << output.substr(error == std::string::npos ? 0 : error, 400);

  auto store = engine::PersistentStore::OpenFile((data / engine::PersistentStore::kFileName).string());
  EXPECT_EQ(store->GetInt("CashEarned", -1), bought);
  EXPECT_EQ(store->GetInt("Player1", 0), 1);
  store.reset();

  const std::string again = e2e::RunGame(command, status);
  EXPECT_NE(status, 0);
  EXPECT_NE(again.find("wants a fresh store"), std::string::npos) << again;
}

}  // namespace

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/store/PersistentStore.h"
#include "tests/e2e/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// The figure after `mark` in the output, or -1.
int NumberAfter(const std::string& output, const std::string& mark) {
  const std::size_t at = output.find(mark);
  if (at == std::string::npos) return -1;
  return std::atoi(output.c_str() + at + mark.size());
}

// Survival from the menu: the bot fights and scores, and the run ends only when the enemies
// have brought the robot down, on the failure panel, with the score kept as the high score.
TEST(SurvivalAutoplay, FightsUntilTheRobotFallsAndKeepsTheHighScore) {
  const fs::path data = e2e::FreshDataDir("survival");
  int status = -1;
  const std::string output = e2e::RunGame(e2e::GameBinary().string() + " --headless --seed 3 --autoplay survival --data-dir '" +
                                              data.string() + "' 2>&1",
                                          status);
  ASSERT_EQ(status, 0) << output;
  for (const char* step : {"[autoplay] survival reached", "[autoplay] fights until FailedHomeButton", "[fight] enemy down: ",
                           "shown: FailedPanel", "[autoplay] survival over", "survival: quitting"}) {
    EXPECT_NE(output.find(step), std::string::npos) << step << "\n" << output;
  }
  EXPECT_EQ(output.find("shown: CompletedPanel"), std::string::npos) << output;
  EXPECT_EQ(output.find("DevReportKill"), std::string::npos) << output;
  const std::size_t error = output.find("error:");
  EXPECT_EQ(error, std::string::npos) << output.substr(error == std::string::npos ? 0 : error, 400);

  // The panel shows the run's score, and the store keeps it as the first high score.
  const int score = NumberAfter(output, "ScoreTextEnd: \"Score = ");
  EXPECT_GT(score, 0) << output;
  EXPECT_EQ(NumberAfter(output, "HighScoreText: \"High Score = "), score) << output;
  auto store = engine::PersistentStore::OpenFile((data / engine::PersistentStore::kFileName).string());
  EXPECT_EQ(store->GetInt("HighScore", 0), score);
}

}  // namespace

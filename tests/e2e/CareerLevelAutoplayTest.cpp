#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>

#include "engine/store/PersistentStore.h"
#include "tests/e2e/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// The game binary sits beside the test folder in the build tree.
fs::path GameBinary() { return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "ironfold"; }

std::string RunGame(const std::string& command, int& status) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) output += buffer.data();
  status = pclose(pipe);
  return output;
}

// How many lines of the output hold `mark`.
int CountLines(const std::string& output, const std::string& mark) {
  int n = 0;
  for (std::size_t at = output.find(mark); at != std::string::npos; at = output.find(mark, at + mark.size())) ++n;
  return n;
}

// The figure after `mark` in the output, or -1.
int NumberAfter(const std::string& output, const std::string& mark) {
  const std::size_t at = output.find(mark);
  if (at == std::string::npos) return -1;
  return std::atoi(output.c_str() + at + mark.size());
}

// The bot wins level 1 the way a player must: it walks the robot to the enemies and its powers
// kill them. The developer tools stay off, so no kill can come from anywhere but a damage
// receiver's death.
TEST(CareerLevelAutoplay, FromTheSplashToTheCompletedPanelOfLevelOneByFighting) {
  const fs::path binary = GameBinary();
  ASSERT_TRUE(fs::exists(binary)) << binary;
  const fs::path data = e2e::FreshDataDir("career");
  int status = -1;
  const std::string output = RunGame(binary.string() + " --headless --seed 3 --autoplay career-level-one --data-dir '" +
                                     data.string() + "' 2>&1",
                                 status);
  ASSERT_EQ(status, 0) << output;
  for (const char* step : {"[autoplay] level 1 reached", "[autoplay] form: ToDinoButton", "[autoplay] fights until",
                           "[fight] goes for Enemy", "[autoplay] level completed", "career-level-one: quitting"}) {
    EXPECT_NE(output.find(step), std::string::npos) << step << "\n" << output;
  }
  EXPECT_NE(output.find("shown: CompletedPanel"), std::string::npos);
  EXPECT_EQ(output.find("shown: FailedPanel"), std::string::npos) << "no failure on the way";

  // No developer button, no developer status text: the developer tools were off.
  EXPECT_EQ(output.find("DevReportKill"), std::string::npos) << output;
  EXPECT_EQ(output.find("Max Humans"), std::string::npos) << output;
  // The level wants three kills; the bot saw each counted by the session as it fought.
  const int kills = NumberAfter(output, "[autoplay] sees CompletedHomeButton: ");
  EXPECT_GE(kills, 3) << output;
  EXPECT_GE(CountLines(output, "[fight] enemy down: "), 1) << output;
  // Powers pressed on the HUD, and the game's own record of each press.
  EXPECT_GE(CountLines(output, "Button at Enemy"), 1) << output;

  auto store = engine::PersistentStore::OpenFile((data / engine::PersistentStore::kFileName).string());
  EXPECT_EQ(store->GetInt("LevelsCompleted", 0), 1);
  // The points are paid at the end, on top of 100 coins a kill and the 500 a new player starts with.
  const int reward = NumberAfter(output, "VictoryPanel/CoinsEarnedText: \"");
  EXPECT_GE(reward, 3 * 500) << output;
  EXPECT_GE(store->GetInt("CashEarned", 0), 500 + 3 * 100 + reward);

  // The level's progression reaches the analytics file; the ad-unit ids of the settings never
  // reach the log.
  std::ifstream analyticsFile(data / "analytics.jsonl");
  std::stringstream analytics;
  analytics << analyticsFile.rdbuf();
  for (const char* line : {R"("status":"Start","event":"_Carreer_Mode_L1")", R"("status":"Complete","event":"_Carreer_Mode_L1")",
                           R"("event":"Ability_)"}) {
    EXPECT_NE(analytics.str().find(line), std::string::npos) << line << "\n" << analytics.str();
  }
  EXPECT_EQ(output.find("test-interstitial"), std::string::npos);
  EXPECT_EQ(output.find("test-rewarded"), std::string::npos);
  EXPECT_EQ(output.find("test-banner"), std::string::npos);
}

}  // namespace

namespace {

// Every script the command line offers must still finish against the real scenes.
TEST(AutoplayScripts, MenuToLevelAndIdleFinish) {
  const fs::path binary = GameBinary();
  for (const auto& [script, mark] : {std::pair{"menu-to-level", "[autoplay] level 1 reached"},
                                     std::pair{"idle", "[autoplay] idle: quitting"}}) {
    const fs::path data = e2e::FreshDataDir(script);
    int status = -1;
    const std::string output = RunGame(binary.string() + " --headless --seed 1 --autoplay " + script + " --data-dir '" +
                                           data.string() + "' 2>&1",
                                       status);
    EXPECT_EQ(status, 0) << script << "\n" << output;
    EXPECT_NE(output.find(mark), std::string::npos) << script << "\n" << output;
  }
}

}  // namespace

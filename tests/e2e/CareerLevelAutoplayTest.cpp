#include <gtest/gtest.h>

#include <array>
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

TEST(CareerLevelAutoplay, FromTheSplashToTheCompletedPanelOfLevelOne) {
  const fs::path binary = GameBinary();
  ASSERT_TRUE(fs::exists(binary)) << binary;
  const fs::path data = e2e::FreshDataDir("career");
  int status = -1;
  const std::string output = RunGame(binary.string() + " --headless --seed 1 --autoplay career-level-one --data-dir '" +
                                     data.string() + "' 2>&1",
                                 status);
  ASSERT_EQ(status, 0) << output;
  for (const char* step : {"[autoplay] level 1 reached", "[autoplay] form: ToDinoButton", "[autoplay] level completed",
                           "career-level-one: quitting"}) {
    EXPECT_NE(output.find(step), std::string::npos) << step << "\n" << output;
  }
  EXPECT_NE(output.find("shown: CompletedPanel"), std::string::npos);
  EXPECT_EQ(output.find("shown: FailedPanel"), std::string::npos) << "no failure on the way";

  auto store = engine::PersistentStore::OpenFile((data / engine::PersistentStore::kFileName).string());
  // Four kills: 2000 points paid at the end plus 100 coins each, on the 500 a new player starts with.
  EXPECT_EQ(store->GetInt("LevelsCompleted", 0), 1);
  EXPECT_GE(store->GetInt("CashEarned", 0), 500 + 400 + 2000);
  EXPECT_NE(output.find("RewardText: \"2000\""), std::string::npos);

  // The level's progression reaches the analytics file; the ad-unit ids of the settings never
  // reach the log.
  std::ifstream analyticsFile(data / "analytics.jsonl");
  std::stringstream analytics;
  analytics << analyticsFile.rdbuf();
  for (const char* line : {R"("status":"Start","event":"_Carreer_Mode_L1")", R"("status":"Complete","event":"_Carreer_Mode_L1")"}) {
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

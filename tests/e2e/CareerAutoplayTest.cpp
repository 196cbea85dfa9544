#include <gtest/gtest.h>

#include <string>

#include "engine/store/PersistentStore.h"
#include "tests/e2e/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// Career levels 1, 2 and 3 in one run from the menu, the way a player goes through them: each
// intro cutscene (watched, skipped with the button, skipped with Escape), each level won by
// fighting with the developer tools off, and the win panel's Next to the following level.
TEST(CareerAutoplay, PlaysTheFirstThreeLevelsThroughTheirCutscenesAndWinsEach) {
  const fs::path binary = e2e::GameBinary();
  ASSERT_TRUE(fs::exists(binary)) << binary;
  const fs::path data = e2e::FreshDataDir("career-three");
  int status = -1;
  const std::string output = e2e::RunGame(
      binary.string() + " --headless --seed 3 --autoplay career --data-dir '" + data.string() + "' 2>&1", status);
  ASSERT_EQ(status, 0) << output;
  std::size_t from = 0;
  // In this order: a level's cutscene, its end, its fight, its win, then the next level.
  for (const char* step :
       {"[autoplay] level 1: intro cutscene", "[autoplay] level 1 reached", "[autoplay] level 1 completed",
        "clicked CompletedNextButton", "[autoplay] level 2: intro cutscene", "clicked SkipButton",
        "[autoplay] level 2 reached", "[autoplay] level 2 completed", "clicked CompletedNextButton",
        "[autoplay] level 3: intro cutscene", "pressed Escape", "[autoplay] level 3 reached",
        "[autoplay] level 3 completed", "[autoplay] career: quitting"}) {
    const std::size_t at = output.find(step, from);
    ASSERT_NE(at, std::string::npos) << step << "\n" << output;
    from = at;
  }
  EXPECT_EQ(output.find("shown: FailedPanel"), std::string::npos) << "no failure on the way";
  EXPECT_EQ(output.find("DevReportKill"), std::string::npos) << "no developer button";

  auto store = engine::PersistentStore::OpenFile((data / engine::PersistentStore::kFileName).string());
  EXPECT_EQ(store->GetInt("LevelsCompleted", 0), 3);
}

}  // namespace

namespace {

// A script that gives up fails the run: started in the city, the menu script never finds the
// menu's Play button.
TEST(CareerAutoplay, AScriptThatGivesUpFailsTheRun) {
  const fs::path data = e2e::FreshDataDir("script-fails");
  int status = -1;
  const std::string output =
      e2e::RunGame(e2e::GameBinary().string() + " --headless --seed 1 --scene 2 --autoplay menu-to-level --data-dir '" +
                       data.string() + "' 2>&1",
                   status);
  EXPECT_NE(output.find("gave up waiting for PlayButton"), std::string::npos) << output;
  EXPECT_EQ(status, 1) << output;
}

}  // namespace

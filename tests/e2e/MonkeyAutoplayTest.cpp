#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/GameProcess.h"

namespace {

namespace fs = std::filesystem;

// What a monkey run's log says about the player's forms.
struct FormPath {
  std::vector<std::string> forms;  // each "[monkey] form:" line in order
  std::vector<std::string> faults;
};

// Every transformation needs a press of its own (a button or a key the bot holds), and goes
// from the robot or back to it: no form switches straight into another, so each form on the
// path, the last one included, is one a player could have reached.
FormPath ReadFormPath(const std::string& output) {
  FormPath path;
  std::istringstream lines(output);
  std::string line;
  int pressesSinceChange = 0;
  const std::string formMark = "[monkey] form: ";
  while (std::getline(lines, line)) {
    if (line.find("[monkey] pressed ") != std::string::npos || line.find("[monkey] holds ") != std::string::npos) {
      ++pressesSinceChange;
      continue;
    }
    const std::size_t at = line.find(formMark);
    if (at == std::string::npos) continue;
    const std::string form = line.substr(at + formMark.size());
    if (!path.forms.empty()) {
      const std::string& previous = path.forms.back();
      if (pressesSinceChange == 0) path.faults.push_back("no press before: " + line);
      if (previous != "robot" && form != "robot") path.faults.push_back(previous + " straight to " + form + ": " + line);
    }
    path.forms.push_back(form);
    pressesSinceChange = 0;
  }
  return path;
}

// The monkey presses whatever a player could press, at random: from the splash through the
// menus and levels, and straight into the city. The first run echoes the analytics to the log
// with the ads on and their threads free-running on the wall clock, so that the thread
// sanitizer build sees any work done on an SDK thread race the game. Nothing it does may fail a check, and each press yields at most one
// transformation.
TEST(MonkeyAutoplay, RandomPressesRaiseNoErrorAndTransformOncePerPress) {
  struct Case {
    const char* name;
    const char* flags;
    std::size_t forms;  // at least this many form lines
  };
  for (const Case& c : {Case{"from the splash", "--seed 1 --seconds 120 --analytics-echo --sdk-wall-clock", 0},
                        Case{"in the city", "--seed 2 --scene 2 --seconds 60", 4}}) {
    SCOPED_TRACE(c.name);
    const fs::path data = e2e::FreshDataDir("monkey");
    int status = -1;
    const std::string output = e2e::RunGame(e2e::GameBinary().string() + " --headless --autoplay monkey " + c.flags +
                                                " --data-dir '" + data.string() + "' 2>&1",
                                            status);
    EXPECT_EQ(status, 0) << output;
    EXPECT_NE(output.find("[monkey] pressed"), std::string::npos);
    EXPECT_NE(output.find("headless run ended"), std::string::npos) << "ran its time";
    const std::size_t error = output.find("error:");
    EXPECT_EQ(error, std::string::npos) << output.substr(error == std::string::npos ? 0 : error, 400);
    // A race under the thread sanitizer prints its report into the same output.
    EXPECT_EQ(output.find("ThreadSanitizer"), std::string::npos) << output.substr(0, 4000);

    FormPath path = ReadFormPath(output);
    EXPECT_GE(path.forms.size(), c.forms) << "the bot took some forms";
    EXPECT_TRUE(path.faults.empty()) << path.faults.size() << " faults, the first: " << (path.faults.empty() ? "" : path.faults.front());
  }
}

}  // namespace

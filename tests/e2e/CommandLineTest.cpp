#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/GameProcess.h"

namespace {

// A command line the game cannot follow ends the run at once with exit status 2 and one line
// naming what is wrong, before any scene plays (a scene that does not exist included).
TEST(CommandLine, RefusedLinesExitAtOnceWithStatusTwoAndOneLine) {
  for (const char* flags : {"--scene 99", "--app-platform-status=bogus", "--ads-fill=2", "--seconds inf",
                            "--demo --autoplay monkey", "--autoplay monkey --autoplay idle", "--autoplay ''"}) {
    SCOPED_TRACE(flags);
    int status = -1;
    // Both streams: a run that started would print its log and its end.
    const std::string output = e2e::RunGame(e2e::GameBinary().string() + " --headless " + flags + " --data-dir '" +
                                                e2e::FreshDataDir("cli").string() + "' 2>&1",
                                            status);
    EXPECT_EQ(status, 2) << output;
    EXPECT_EQ(output.rfind("ironfold: ", 0), 0u) << output;
    // One line and nothing else: no scene started (a refused scene used to idle a minute).
    EXPECT_EQ(output.find('\n'), output.size() - 1) << output;
  }
}

}  // namespace

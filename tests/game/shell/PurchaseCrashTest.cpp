/*
 * Checks that a purchase survives a sudden process death without splitting its charge from its
 * grant. For each purchase a first child process buys normally and reports how many writes the
 * buying press made. Then one child per write is killed at that write, each on a freshly seeded
 * store file, and the parent reopens the file to read the balance and the grant. The work runs in
 * forked children because the kill must take down a process without ending the test itself.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "tests/content/MenuWorld.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteFaults.h"

namespace {

using shell_testing::MenuWorld;
using store_tests::WriteFaults;

struct Purchase {
  const char* what;
  std::vector<std::string> before;  ///< presses that lead to the offer
  std::string buy;                  ///< the press that buys
  const char* balance;
  int price;
  // Store key that reads 0 before the purchase and 1 after it.
  const char* grant;
};

constexpr int kCoins = 10000;
constexpr int kDiamonds = 100;

void Seed(const std::string& path) {
  auto store = engine::PersistentStore::OpenFile(path);
  store->SetInt("CashEarned", kCoins);
  store->SetInt("DiamondsEarned", kDiamonds);
  store->SetInt("PlayingFirstTime", 1);
}

// Child: the menu on the store at `path`, led to the offer; the fault is armed right before
// the buying press. Exit 0 when bought, 1 when not, 200 when the menu could not be led there;
// in counting mode, the number of writes the press made.
[[noreturn]] void BuyInChild(const std::string& path, const Purchase& p, WriteFaults::Mode mode, int at) {
  WriteFaults::Install();
  // Stays 200 unless both the path to the offer and the buying press succeed.
  int code = 200;
  {
    MenuWorld w(std::shared_ptr<engine::PersistentStore>(engine::PersistentStore::OpenFile(path)), 1, false);
    bool led = true;
    for (const std::string& press : p.before) {
      if (!led) break;
      const auto result = w.TryClick(press);
      led = result == engine::UiSystem::ClickResult::Clicked;
      if (!led) std::fprintf(stderr, "%s: %s\n", press.c_str(), engine::ToString(result));
    }
    if (led) {
      // Arming this late keeps the writes made while opening and walking the menu out of the
      // count, so write 1 is the first one of the purchase.
      WriteFaults::Arm(mode, at);
      led = w.TryClick(p.buy) == engine::UiSystem::ClickResult::Clicked;
      const int writes = WriteFaults::Writes();
      // Back to counting before the grant is read and the menu is torn down, so a kill position
      // just past the purchase cannot hit a later write.
      WriteFaults::Arm(WriteFaults::Mode::Count);
      if (led) code = mode == WriteFaults::Mode::Count ? writes : (w.Int(p.grant) == 1 ? 0 : 1);
    }
  }
  // Leaves without running the exit handlers and static destructors that the child inherited from
  // the test process.
  _exit(code);
}

// Returns the raw wait status, which callers must test with WIFEXITED before reading a code, since
// a killed child has none. An exit code holds 8 bits, so a write count must stay below 200 to be
// told apart from the failure code.
int RunChild(const std::string& path, const Purchase& p, WriteFaults::Mode mode, int at) {
  const pid_t child = fork();
  if (child == 0) BuyInChild(path, p, mode, at);
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

const std::vector<std::string> kToGarage = {"PlayButton", "ModeButton0", "SelectModeButton", "SelectLevelButton"};

// Takes the steps by value, so the shared path to the garage stays unchanged for the next
// purchase.
std::vector<std::string> Then(std::vector<std::string> steps, std::initializer_list<const char*> more) {
  for (const char* m : more) steps.push_back(m);
  return steps;
}

// Every purchase of the menu and the garage charges and grants in one commit: a kill before
// any of its writes leaves both changes or neither.
TEST(MenuPurchases, AKillAtAnyWriteOfAPurchaseLeavesTheChargeAndTheGrantTogetherOrNeither) {
  const Purchase purchases[] = {
      {"robot", Then(kToGarage, {"RobotRightButton", "RobotBuyButton"}), "BuyWithCoinsButton", "CashEarned", 2000,
       "Player1"},
      {"aircraft", Then(kToGarage, {"RobotSelectButton", "AircraftRightButton"}), "AircraftBuyButton", "CashEarned",
       1500, "Aircraft1"},
      {"parachute", Then(kToGarage, {"RobotSelectButton", "AircraftNextButton", "ParachuteRightButton"}),
       "ParachuteBuyButton", "CashEarned", 1000, "Parachute1"},
      {"survival mode", {"PlayButton", "UnlockSurvivalButton"}, "UnlockSurvivalCoins", "CashEarned", 1500,
       "UnlockSurvivalMode"},
      {"gun war mode", {"PlayButton", "UnlockGunWarButton"}, "UnlockGunWarDiamonds", "DiamondsEarned", 25,
       "UnlockMonsterTruckMode"},
  };
  for (const Purchase& p : purchases) {
    SCOPED_TRACE(p.what);
    store_tests::TempFolder folder;
    const std::string path = folder.File("progress.db");
    Seed(path);
    const int counted = RunChild(path, p, WriteFaults::Mode::Count, 0);
    ASSERT_TRUE(WIFEXITED(counted));
    const int writes = WEXITSTATUS(counted);
    ASSERT_NE(writes, 200) << "the menu could not be led to the offer";
    ASSERT_GT(writes, 0);

    const int start = p.balance == std::string("CashEarned") ? kCoins : kDiamonds;
    // One position more than the writes counted: with 3 writes the kills are set at 1, 2, 3 and 4,
    // and the last finds nothing to stop, which proves the purchase completes in kill mode too.
    for (int at = 1; at <= writes + 1; ++at) {
      SCOPED_TRACE("kill at write " + std::to_string(at) + " of " + std::to_string(writes));
      store_tests::TempFolder each;
      const std::string file = each.File("progress.db");
      Seed(file);
      const int status = RunChild(file, p, WriteFaults::Mode::Kill, at);
      if (at > writes) {
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "with no kill the purchase is made";
      }
      auto store = engine::PersistentStore::OpenFile(file);
      const int balance = store->GetInt(p.balance, -1);
      const int granted = store->GetInt(p.grant, 0);
      // For the robot this accepts 8000 coins with the grant at 1, or 10000 with it at 0; any
      // mixture means the commit was split.
      EXPECT_TRUE((balance == start - p.price && granted == 1) || (balance == start && granted == 0))
          << p.balance << " " << balance << ", " << p.grant << " " << granted;
    }
  }
}

}  // namespace

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

#include "engine/core/CheckFailure.h"
#include "engine/store/PersistentStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/WriteFaults.h"
#include "tests/support/TestContext.h"

using engine::PersistentStore;
using store_tests::TempFolder;
using store_tests::WriteFaults;

namespace {

// A purchase: 300 coins for robot 2.
bool Buy(PersistentStore& store) {
  return store.Atomically([&] {
    if (!store.TrySpend("CashEarned", 300)) return false;
    store.SetInt("Player2", 1);
    return true;
  });
}

void Seed(const std::string& path) {
  auto store = PersistentStore::OpenFile(path);
  store->SetInt("CashEarned", 1000);
}

// Runs `work` in a child process on the store at `path`, with the write fault armed after
// the store is open. Returns the child's exit status.
int InChild(const std::string& path, WriteFaults::Mode mode, int at, const std::function<int(PersistentStore&)>& work) {
  const pid_t child = fork();
  if (child == 0) {
    WriteFaults::Install();
    testing_support::TestContext quiet;  // the failed commits' error lines are expected here
    auto store = PersistentStore::OpenFile(path);
    WriteFaults::Arm(mode, at);
    _exit(work(*store));
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

}  // namespace

TEST(PersistentStoreTransaction, UndoesItsOwnWritesWhenTheChangesGiveUpOrFail) {
  TempFolder folder;
  const std::string path = folder.File("progress.db");
  {
    auto store = PersistentStore::OpenFile(path);
    store->SetInt("CashEarned", 200);
    store->SetString("Name", "old");
    EXPECT_FALSE(Buy(*store)) << "too few coins";
    EXPECT_FALSE(store->Atomically([&] {
      store->SetInt("CashEarned", 0);
      store->DeleteKey("Name");
      store->SetInt("Fresh", 1);
      return false;
    }));
    EXPECT_THROW(store->Atomically([&]() -> bool {
      store->SetInt("CashEarned", 0);
      engine::Fail("index 4 out of range (size 4)");
    }),
                 engine::CheckFailure);
    // A nested call that gives up undoes its own writes only; the outer commit keeps the rest.
    EXPECT_TRUE(store->Atomically([&] {
      store->SetInt("CashEarned", 150);
      EXPECT_FALSE(store->Atomically([&] {
        store->SetInt("Player3", 1);
        store->DeleteAll();
        return false;
      }));
      EXPECT_EQ(store->GetString("Name", ""), "old");
      return store->Atomically([&] {
        store->SetInt("Player1", 1);
        return true;
      });
    }));
    EXPECT_EQ(store->GetInt("CashEarned", 0), 150);
    EXPECT_FALSE(store->HasKey("Fresh"));
    EXPECT_FALSE(store->HasKey("Player3"));
  }
  auto store = PersistentStore::OpenFile(path);
  EXPECT_EQ(store->GetInt("CashEarned", 0), 150);
  EXPECT_EQ(store->GetInt("Player1", 0), 1);
  EXPECT_EQ(store->GetString("Name", ""), "old");
  EXPECT_FALSE(store->HasKey("Player3"));
  EXPECT_FALSE(store->HasKey("Fresh"));
  EXPECT_EQ(store->KeyCount(), 3u);
}

// A process killed before any one of a purchase's writes leaves the charge and the grant
// together or neither; a failed write takes back both, in memory too.
TEST(PersistentStoreTransaction, AKillOrAFailureAtAnyWriteOfAPurchaseLeavesBothChangesOrNeither) {
  TempFolder folder;
  const std::string path = folder.File("progress.db");
  Seed(path);
  const int status = InChild(path, WriteFaults::Mode::Count, 0, [](PersistentStore& store) {
    return Buy(store) ? WriteFaults::Writes() : 0;
  });
  ASSERT_TRUE(WIFEXITED(status));
  const int writes = WEXITSTATUS(status);
  ASSERT_GT(writes, 0);

  for (int at = 1; at <= writes + 1; ++at) {
    SCOPED_TRACE("fault at write " + std::to_string(at) + " of " + std::to_string(writes));
    for (const auto mode : {WriteFaults::Mode::Kill, WriteFaults::Mode::Fail}) {
      TempFolder each;
      const std::string file = each.File("progress.db");
      Seed(file);
      const int result = InChild(file, mode, at, [](PersistentStore& store) {
        const bool bought = Buy(store);
        // The memory copy must agree with what the purchase reported.
        const bool shown = store.GetInt("CashEarned", 0) == 700 && store.GetInt("Player2", 0) == 1;
        const bool untouched = store.GetInt("CashEarned", 0) == 1000 && !store.HasKey("Player2");
        return bought ? (shown ? 1 : 3) : (untouched ? 2 : 4);
      });
      if (mode == WriteFaults::Mode::Kill && at <= writes) {
        EXPECT_TRUE(WIFSIGNALED(result)) << "the kill did not come";
      } else {
        ASSERT_TRUE(WIFEXITED(result));
        EXPECT_LT(WEXITSTATUS(result), 3) << "memory disagrees with the purchase's result";
      }
      testing_support::TestContext ctx;
      auto store = PersistentStore::OpenFile(file);
      EXPECT_TRUE(ctx.Errors().empty()) << ctx.Errors().front();
      const int cash = store->GetInt("CashEarned", -1);
      const int owned = store->GetInt("Player2", 0);
      EXPECT_TRUE((cash == 700 && owned == 1) || (cash == 1000 && owned == 0)) << cash << " coins, owned " << owned;
      if (at > writes) {
        EXPECT_EQ(cash, 700) << "with no fault the purchase is made";
      }
    }
  }
}

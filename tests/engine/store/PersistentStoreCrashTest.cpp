#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/core/NumberFormat.h"
#include "engine/store/PersistentStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContext.h"

using engine::PersistentStore;
using store_tests::TempFolder;
namespace fs = std::filesystem;

namespace {

constexpr int kWritesBeforeReady = 200;

// Child: writes a counter and its echo forever, saying once when the first writes are in.
[[noreturn]] void WriteUntilKilled(const std::string& path, int readyPipe) {
  auto store = PersistentStore::OpenFile(path);
  for (int i = 1;; ++i) {
    store->SetInt("Counter", i);
    store->SetString("Echo", engine::FormatInt(i));
    if (i == kWritesBeforeReady) {
      const char ready = 1;
      if (write(readyPipe, &ready, 1) != 1) _exit(3);
    }
  }
}

}  // namespace

// A process killed in the middle of writing leaves the last committed values, never a damaged
// store.
TEST(PersistentStoreCrash, KilledWriterLeavesTheLastCommittedValues) {
  for (int killDelayMs : {0, 7, 31}) {
    SCOPED_TRACE(killDelayMs);
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(ready[0]);
      WriteUntilKilled(path, ready[1]);
    }
    close(ready[1]);
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the writer died before it was ready";
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::milliseconds(killDelayMs));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    testing_support::TestContext ctx;
    auto store = PersistentStore::OpenFile(path);
    EXPECT_TRUE(ctx.Errors().empty()) << ctx.Errors().front();
    const int counter = store->GetInt("Counter", -1);
    EXPECT_GE(counter, kWritesBeforeReady);
    // Each Set is its own commit: the echo is the counter's value, or the one before when the
    // kill fell between the two writes.
    const auto echo = engine::ParseInt(store->GetString("Echo", ""));
    ASSERT_TRUE(echo.has_value());
    EXPECT_TRUE(*echo == counter || *echo == counter - 1) << counter << " vs " << *echo;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
      EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos);
    }
  }
}

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "engine/store/DataFolderLock.h"
#include "engine/store/PersistentStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContext.h"

using engine::DataFolderLock;
using engine::PersistentStore;
using store_tests::TempFolder;
using testing_support::TestContext;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

void Sql(const std::string& path, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// Runs `check` where the folder cannot be written: as an ordinary user when the tests run as
// root (root writes anywhere), in a child process. Returns what `check` returned.
int WithoutWriteAccess(const std::string& folder, const std::function<int()>& check) {
  chmod(folder.c_str(), 0555);
  int result = 0;
  if (geteuid() != 0) {
    result = check();
  } else {
    const pid_t child = fork();
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(99);
      _exit(check());
    }
    int status = 0;
    waitpid(child, &status, 0);
    result = WIFEXITED(status) ? WEXITSTATUS(status) : 98;
  }
  chmod(folder.c_str(), 0755);
  return result;
}

}  // namespace

// Another program's SQLite file in the store's place is moved aside as it was, never adopted.
TEST(PersistentStoreFiles, ForeignDatabasesAreMovedAsideByteForByte) {
  const char* const cases[] = {
      "CREATE TABLE store (key TEXT PRIMARY KEY, type INTEGER, value, owner TEXT);"
      "INSERT INTO store VALUES ('CashEarned', 0, 900, 'someone');",
      "CREATE TABLE notes (id INTEGER PRIMARY KEY, body TEXT); INSERT INTO notes (body) VALUES ('keep me');",
      "CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID;"
      "CREATE TABLE extra (x); INSERT INTO store VALUES ('CashEarned', 0, 900);",
  };
  for (const char* sql : cases) {
    SCOPED_TRACE(sql);
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    Sql(path, sql);
    const std::string before = ReadBytes(path);

    TestContext ctx;
    auto store = PersistentStore::OpenFile(path);
    ASSERT_EQ(ctx.Errors().size(), 1u);
    EXPECT_NE(ctx.Errors()[0].find("not a progress store"), std::string::npos) << ctx.Errors()[0];
    const auto names = Names(folder.Path());
    std::vector<std::string> moved;
    for (const std::string& name : names) {
      if (name.rfind("progress.db.corrupt-", 0) == 0) moved.push_back(name);
    }
    ASSERT_EQ(moved.size(), 1u) << "the foreign file goes alone";
    EXPECT_EQ(ReadBytes(folder.File(moved[0])), before) << "moved aside as it was";
    EXPECT_EQ(store->KeyCount(), 0u);
    EXPECT_TRUE(store->IsFileBacked());
  }
}

// A folder that cannot be written, holding a good store: its balances are shown, the run
// says once that progress is not saved, and the folder is left as it was.
TEST(PersistentStoreFiles, AStoreInAReadOnlyFolderIsReadAndNotSaved) {
  for (const bool walSideFiles : {false, true}) {
    SCOPED_TRACE(walSideFiles ? "side files present" : "closed cleanly");
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    std::unique_ptr<PersistentStore> writer = PersistentStore::OpenFile(path);
    writer->SetInt("CashEarned", 5300);
    writer->SetString("Reward_Claim_Datetime", "12/24/2026 08:00:00");
    // A copy that was killed leaves its WAL beside the store.
    if (!walSideFiles) writer.reset();
    chmod(folder.Path().c_str(), 0755);
    const auto namesBefore = Names(folder.Path());
    const std::string bytesBefore = ReadBytes(path);

    const int result = WithoutWriteAccess(folder.Path(), [&] {
      TestContext ctx;
      auto store = PersistentStore::OpenFile(path);
      int warnings = 0;
      for (const std::string& line : ctx.Lines()) {
        warnings += line.find("progress is not saved") != std::string::npos ? 1 : 0;
      }
      if (!ctx.Errors().empty()) return 1;
      if (warnings != 1) return 2;
      if (store->GetInt("CashEarned", 500) != 5300) return 3;
      if (!store->IsReadOnly() || store->IsFileBacked()) return 4;
      store->SetInt("CashEarned", 5400);
      if (store->GetInt("CashEarned", 0) != 5400) return 5;
      if (!ctx.Errors().empty()) return 6;
      return 0;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(Names(folder.Path()), namesBefore);
    if (!walSideFiles) {
      EXPECT_EQ(ReadBytes(path), bytesBefore);
    }
  }
}

TEST(PersistentStoreFiles, ASecondCopyOnTheFolderFindsItLockedAndReadsWithoutSaving) {
  TempFolder folder;
  const std::string lockFile = folder.File(DataFolderLock::kFileName);
  DataFolderLock first = DataFolderLock::Acquire(lockFile);
  ASSERT_EQ(first.GetStatus(), DataFolderLock::Status::Held);
  auto owner = PersistentStore::OpenFile(folder.File("progress.db"));
  owner->SetInt("CashEarned", 1200);

  const pid_t child = fork();
  if (child == 0) {
    DataFolderLock second = DataFolderLock::Acquire(lockFile);
    if (!second.InUseElsewhere()) _exit(1);
    TestContext ctx;
    auto store = PersistentStore::OpenFileReadOnly(folder.File("progress.db"), "another copy is running");
    store->SetInt("CashEarned", 1);
    store->SetInt("Player3", 1);
    _exit(store->GetInt("Player3", 0) == 1 && ctx.Errors().empty() && ctx.Lines().size() == 1 ? 0 : 2);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  owner.reset();
  EXPECT_EQ(PersistentStore::OpenFile(folder.File("progress.db"))->GetInt("CashEarned", 0), 1200);
  EXPECT_FALSE(PersistentStore::OpenFile(folder.File("progress.db"))->HasKey("Player3"));

  // Once the first copy ends, the folder is free again.
  first = DataFolderLock::Acquire(folder.File("other.lock"));
  EXPECT_EQ(DataFolderLock::Acquire(lockFile).GetStatus(), DataFolderLock::Status::Held);
}

namespace {

// Child: holds the store's write lock for `holdMs`, having changed CashEarned to 150 in a
// transaction it finally rolls back. Returns once the lock is taken.
pid_t HoldWriteLock(const std::string& path, int holdMs) {
  int ready[2];
  if (pipe(ready) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, "BEGIN EXCLUSIVE; UPDATE store SET value = 150 WHERE key = 'CashEarned'", nullptr, nullptr,
                 nullptr);
    const char byte = 1;
    if (write(ready[1], &byte, 1) != 1) _exit(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    _exit(0);
  }
  char byte = 0;
  if (read(ready[0], &byte, 1) != 1) return -1;
  close(ready[0]);
  close(ready[1]);
  return child;
}

}  // namespace

// A store another program holds busy at start: a short hold is waited out; a change that
// meets a longer one is kept and saved once the store is free, not dropped.
TEST(PersistentStoreFiles, AStoreBusyInAnotherProcessLosesNoChange) {
  TempFolder folder;
  const std::string path = folder.File("progress.db");
  PersistentStore::OpenFile(path)->SetInt("CashEarned", 100);
  for (const int holdMs : {400, 2600}) {
    SCOPED_TRACE(holdMs);
    const pid_t child = HoldWriteLock(path, holdMs);
    ASSERT_GT(child, 0);
    {
      auto store = PersistentStore::OpenFile(path);
      store->SetInt("PlayingFirstTime", holdMs);
      int status = 0;
      waitpid(child, &status, 0);
      store->SetInt("SelectedPlayer", 1);
    }
    auto store = PersistentStore::OpenFile(path);
    EXPECT_EQ(store->GetInt("PlayingFirstTime", 0), holdMs);
    EXPECT_EQ(store->GetInt("SelectedPlayer", 0), 1);
    EXPECT_EQ(store->GetInt("CashEarned", 0), 100);
  }
  // Left for the store's close alone.
  const pid_t child = HoldWriteLock(path, 2600);
  {
    auto store = PersistentStore::OpenFile(path);
    store->SetInt("Week", 3);
    int status = 0;
    waitpid(child, &status, 0);
  }
  EXPECT_EQ(PersistentStore::OpenFile(path)->GetInt("Week", 0), 3);
}

/*
 * Exercises PersistentStore on a file and in memory: typed values and defaults, clamped addition,
 * spending, and what opening does with a file it cannot use. The file tests work in a TempFolder
 * and let go of one store before opening the same path again, so the values they read back come
 * from disk. Tests that expect an error create a TestContext before opening the store and read the
 * lines it captured. The last test reaches a store through the runtime's services.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/store/PersistentStore.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContext.h"

using engine::PersistentStore;
using store_tests::TempFolder;
using testing_support::TestContext;
namespace fs = std::filesystem;

namespace {

// Returns bare file names, sorted because directory iteration has no fixed order. Passing 0 to
// rfind lets it match at the start of the name only.
std::vector<std::string> FilesStartingWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Binary mode and stream iterators keep each byte as it is, zero bytes and line ends included. A
// file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST(PersistentStore, ValuesSurviveReopen) {
  TempFolder folder;
  const std::string path = folder.File("progress.db");
  {
    auto store = PersistentStore::OpenFile(path);
    ASSERT_TRUE(store->IsFileBacked());
    store->SetInt("CashEarned", 1500);
    store->SetFloat("Volume", 0.75f);
    store->SetFloat("Nothing", std::numeric_limits<float>::quiet_NaN());
    store->SetFloat("Far", std::numeric_limits<float>::infinity());
    // The length of 8 counts R, two bytes for the accented letter, "bot", a zero byte and x;
    // without it the string would end at the zero byte. The literal is split because the b would
    // otherwise be read as part of the hex escape.
    store->SetString("Name", std::string("R\xC3\xB6" "bot\0x", 8));
    store->SetInt("Gone", 1);
    store->DeleteKey("Gone");
    store->SetInt("Retyped", 3);
    // A key holds one value of one type, so the string replaces the int, and GetInt falls back to
    // its default below.
    store->SetString("Retyped", "three");
  }
  auto store = PersistentStore::OpenFile(path);
  EXPECT_EQ(store->GetInt("CashEarned", 0), 1500);
  EXPECT_EQ(store->GetFloat("Volume", 0.0f), 0.75f);
  // NaN is unequal to itself, so EXPECT_EQ could not check it.
  EXPECT_TRUE(std::isnan(store->GetFloat("Nothing", 0.0f)));
  EXPECT_EQ(store->GetFloat("Far", 0.0f), std::numeric_limits<float>::infinity());
  EXPECT_EQ(store->GetString("Name", ""), std::string("R\xC3\xB6" "bot\0x", 8));
  EXPECT_FALSE(store->HasKey("Gone"));
  EXPECT_EQ(store->GetString("Retyped", ""), "three");
  EXPECT_EQ(store->GetInt("Retyped", -1), -1);
  // Seven keys were written and "Gone" was deleted; "Retyped" counts once.
  EXPECT_EQ(store->KeyCount(), 6u);

  store->DeleteAll();
  store.reset();
  EXPECT_EQ(PersistentStore::OpenFile(path)->KeyCount(), 0u);
}

TEST(PersistentStore, ReadsGiveTheDefaultForMissingKeysAndOtherTypes) {
  auto store = PersistentStore::InMemory();
  store->SetInt("Level", 4);
  store->SetFloat("Speed", 2.5f);
  store->SetString("Skin", "red");

  EXPECT_EQ(store->GetInt("level", 9), 9) << "keys are case-sensitive";
  // Types are not converted: the stored 2.5 is not cut to 2, nor is the int 4 widened to a float
  // below.
  EXPECT_EQ(store->GetInt("Speed", 9), 9);
  EXPECT_EQ(store->GetInt("Skin", 9), 9);
  EXPECT_EQ(store->GetFloat("Level", 1.5f), 1.5f);
  EXPECT_EQ(store->GetString("Level", "none"), "none");
  EXPECT_TRUE(store->HasKey("Speed"));
  EXPECT_FALSE(store->HasKey("speed"));
  EXPECT_EQ(store->GetInt("Level", 0), 4);
}

TEST(PersistentStore, AddIntSaturatingStopsAtTheInt32Limits) {
  struct Case {
    int start;
    // Wider than the stored int, so one addition can overshoot the range by far and still has to
    // stop at the limit.
    std::int64_t delta;
    int expected;
  } cases[] = {
      {100, 50, 150},
      {INT_MAX - 1, 1, INT_MAX},
      {INT_MAX, 1, INT_MAX},
      {INT_MAX - 10, 1'000'000'000'000, INT_MAX},
      {INT_MIN + 1, -2, INT_MIN},
      {0, std::numeric_limits<std::int64_t>::max(), INT_MAX},
      {0, std::numeric_limits<std::int64_t>::min(), INT_MIN},
      {INT_MAX, -1, INT_MAX - 1},
  };
  auto store = PersistentStore::InMemory();
  // The cases land exactly on a limit, overshoot it in both directions, and step back from it,
  // which shows that a full balance can still go down.
  for (const auto& c : cases) {
    store->SetInt("CashEarned", c.start);
    EXPECT_EQ(store->AddIntSaturating("CashEarned", c.delta), c.expected) << c.start << " + " << c.delta;
    // The returned sum and the stored one must agree, also when the value was clamped.
    EXPECT_EQ(store->GetInt("CashEarned", 0), c.expected);
  }
  EXPECT_EQ(store->AddIntSaturating("Fresh", 5, 500), 505) << "a missing key starts from the default";
}

TEST(PersistentStore, TrySpendTakesOnlyWhatTheBalanceCovers) {
  auto store = PersistentStore::InMemory();
  store->SetInt("CashEarned", 300);
  EXPECT_FALSE(store->TrySpend("CashEarned", 301));
  EXPECT_EQ(store->GetInt("CashEarned", 0), 300);
  EXPECT_FALSE(store->TrySpend("CashEarned", -50)) << "a negative price would add money";
  EXPECT_EQ(store->GetInt("CashEarned", 0), 300);
  // Spending the exact balance is allowed and leaves 0, after which even a price of 1 is refused.
  EXPECT_TRUE(store->TrySpend("CashEarned", 300));
  EXPECT_EQ(store->GetInt("CashEarned", -1), 0);
  EXPECT_FALSE(store->TrySpend("CashEarned", 1));

  EXPECT_FALSE(store->TrySpend("Missing", 10));
  EXPECT_FALSE(store->HasKey("Missing"));
  EXPECT_TRUE(store->TrySpend("Missing", 0));
  EXPECT_FALSE(store->HasKey("Missing")) << "a free purchase writes nothing";
  // The third argument is the balance a missing key starts from: 500 - 200 leaves 300, and this
  // time the key is written.
  EXPECT_TRUE(store->TrySpend("Seeded", 200, 500));
  EXPECT_EQ(store->GetInt("Seeded", 0), 300);
}

// A file that is not a store is kept under a new name and the game starts on a fresh one.
TEST(PersistentStore, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
  struct Case {
    const char* what;
    std::function<void(const std::string& path)> spoil;
  } cases[] = {
      {"garbage bytes",
       [](const std::string& path) {
         std::ofstream out(path, std::ios::binary);
         // The multiplier is odd, so the low byte runs through all 256 values and repeats. The
         // garbage is the same on each run.
         for (int i = 0; i < 8192; ++i) out.put(static_cast<char>((i * 7919) & 0xFF));
       }},
      {"a store cut short",
       [](const std::string& path) {
         {
           // The inner scope closes the store before the file is cut, so no open store can write
           // to it afterwards.
           auto store = PersistentStore::OpenFile(path);
           // 2000 values of 64 characters come to 128,000 bytes, so half the file is still
           // sizeable. The next case needs that bulk too, for its offset to fall inside the data.
           for (int i = 0; i < 2000; ++i) store->SetString("Key" + std::to_string(i), std::string(64, 'x'));
         }
         fs::resize_file(path, fs::file_size(path) / 2);
       }},
      {"a page overwritten",
       [](const std::string& path) {
         {
           auto store = PersistentStore::OpenFile(path);
           for (int i = 0; i < 2000; ++i) store->SetString("Key" + std::to_string(i), std::string(64, 'x'));
         }
         // Opening for both reading and writing keeps the existing contents; output mode alone
         // would truncate the file.
         std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
         // The damage covers bytes 20580 to 21179, within a single 4096-byte page, and leaves the
         // start of the file intact.
         file.seekp(4096 * 5 + 100);
         for (int i = 0; i < 600; ++i) file.put(static_cast<char>(0x55));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string path = folder.File("progress.db");
    c.spoil(path);
    // Taken after the spoiling and before the open, as this is what the moved file must still
    // contain.
    const std::string before = ReadBytes(path);

    TestContext ctx;
    auto store = PersistentStore::OpenFile(path);
    // An ASSERT, because the lines below index the first error.
    ASSERT_EQ(ctx.Errors().size(), 1u);
    EXPECT_NE(ctx.Errors()[0].find("progress.db cannot be read"), std::string::npos) << ctx.Errors()[0];
    EXPECT_EQ(ctx.Errors()[0].find(folder.Path()), std::string::npos) << "no folders in the log";
    // SQLite's "not an error" (its text for success) must not end up inside the error line.
    EXPECT_EQ(ctx.Errors()[0].find("not an error"), std::string::npos) << ctx.Errors()[0];
    // The label also selects this check, so changing its text in the table alone would silently
    // skip it.
    if (std::string(c.what) == "a page overwritten") {
      // SQLite's own report is told too, at info level (the one error line is the one above).
      const auto& lines = ctx.Lines();
      EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("integrity check of progress.db reports: *** in database main ***; ") != std::string::npos;
      })) << ::testing::PrintToString(lines);
    }

    const auto moved = FilesStartingWith(folder.Path(), "progress.db.corrupt-");
    ASSERT_EQ(moved.size(), 1u);
    // The stamp depends on the clock, so only the length of the name is compared.
    EXPECT_EQ(moved[0].size(), std::string("progress.db.corrupt-20261223-045000").size()) << moved[0];
    EXPECT_EQ(ReadBytes(folder.File(moved[0])), before) << "the player's old file is kept as it was";

    EXPECT_TRUE(store->IsFileBacked());
    EXPECT_EQ(store->KeyCount(), 0u);
    store->SetInt("CashEarned", 7);
    // Closing and reopening shows that the fresh store really lives at the original path.
    store.reset();
    EXPECT_EQ(PersistentStore::OpenFile(path)->GetInt("CashEarned", 0), 7);
  }
}

TEST(PersistentStore, FileThatCannotBeOpenedIsLeftAloneAndTheRunUsesMemory) {
  TempFolder folder;
  const std::string path = folder.File("progress.db");
  // A directory at the store's path cannot be opened as a file, and unlike a damaged file it must
  // stay where it is.
  fs::create_directory(path);

  TestContext ctx;
  auto store = PersistentStore::OpenFile(path);
  ASSERT_EQ(ctx.Errors().size(), 1u);
  EXPECT_NE(ctx.Errors()[0].find("cannot be opened"), std::string::npos) << ctx.Errors()[0];
  EXPECT_TRUE(fs::is_directory(path));
  EXPECT_TRUE(FilesStartingWith(folder.Path(), "progress.db.corrupt-").empty());
  // The fallback store takes and returns values as usual; IsFileBacked is how a caller can tell
  // that they are not kept in a file.
  EXPECT_FALSE(store->IsFileBacked());
  store->SetInt("CashEarned", 5);
  EXPECT_EQ(store->GetInt("CashEarned", 0), 5);
}

TEST(PersistentStore, CurrentIsTheRuntimesRegisteredStore) {
  TestContext ctx;
  // With no store registered, Find answers null while Current throws.
  EXPECT_EQ(PersistentStore::Find(), nullptr);
  EXPECT_THROW(PersistentStore::Current(), engine::CheckFailure);

  // The test keeps its own pointer, so it can see that a write made through Current lands in this
  // very store.
  std::shared_ptr<PersistentStore> store = PersistentStore::InMemory();
  ctx.runtime().GetServices().Set<PersistentStore>(store);
  PersistentStore::Current().SetInt("LevelsCompleted", 3);
  EXPECT_EQ(store->GetInt("LevelsCompleted", 0), 3);
}

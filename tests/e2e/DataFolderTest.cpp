/*
 * Runs the real game headless on data folders prepared beforehand, then judges it by its exit
 * status, its printed log and the files it leaves. Each test seeds progress.db before the launch,
 * since the game is a separate process that meets the test only through the folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "engine/store/DataFolderLock.h"
#include "engine/store/PersistentStore.h"
#include "tests/e2e/GameProcess.h"

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Stream-buffer iterators keep whitespace and zero bytes; a file that can't be opened reads as
  // an empty string.
  return std::string(std::istreambuf_iterator<char>(in), {});
}

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  // Advancing by one also counts overlapping matches: "aa" occurs twice in "aaa".
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string RunMenu(const std::filesystem::path& data, int& status) {
  return e2e::RunGame(e2e::GameBinary().string() + " --headless --seconds 12 --data-dir '" + data.string() + "' 2>&1",
                      status);
}

// Every level done: the menu comes up whole, with its first-play help.
TEST(DataFolder, ProgressPastTheLastLevelStartsTheMenuWithoutAnError) {
  const auto data = e2e::FreshDataDir("all-levels");
  engine::PersistentStore::OpenFile((data / "progress.db").string())->SetInt("LevelsCompleted", 10);
  int status = -1;
  const std::string output = RunMenu(data, status);
  EXPECT_EQ(status, 0) << output;
  const std::size_t error = output.find("error:");
  EXPECT_EQ(error, std::string::npos) << output.substr(error == std::string::npos ? 0 : error, 300);
  EXPECT_NE(output.find("shown: TutorialPanel"), std::string::npos) << output;
}

// A second copy on a folder another copy holds shows the real balances, says once that it
// does not save, and leaves the store as it was.
TEST(DataFolder, ASecondCopyPlaysWithoutSavingAndSaysSoOnce) {
  const auto data = e2e::FreshDataDir("second-copy");
  const auto store = data / "progress.db";
  engine::PersistentStore::OpenFile(store.string())->SetInt("CashEarned", 5300);
  const std::string before = ReadBytes(store);
  // Taken after seeding and kept in a local, so this process holds the lock for the game's whole
  // run.
  const auto held = engine::DataFolderLock::Acquire((data / engine::DataFolderLock::kFileName).string());
  ASSERT_EQ(held.GetStatus(), engine::DataFolderLock::Status::Held);

  int status = -1;
  const std::string output = RunMenu(data, status);
  EXPECT_EQ(status, 0) << output;
  EXPECT_EQ(Count(output, "another copy of the game is using this data folder"), 1u) << output;
  EXPECT_NE(output.find("MainMenuCoins: \"5300\""), std::string::npos) << output;
  EXPECT_EQ(output.find("error:"), std::string::npos) << output;
  EXPECT_EQ(ReadBytes(store), before) << "the first copy's store is not written";
  // A write-ahead log can hold changes while progress.db keeps its bytes, which the comparison
  // above would miss.
  EXPECT_FALSE(std::filesystem::exists(data / "progress.db-wal"));
}

}  // namespace

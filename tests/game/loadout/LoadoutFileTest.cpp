/*
 * Exercises saving and loading of the loadout file through a real temporary folder, comparing
 * exact bytes, the data the manager ends up with, the log lines and the folder's contents. Tests
 * that need a stored file put it in place with WriteFile before LoadoutScene::Load, because
 * loading happens as the scene starts. A file that cannot be read at all gives the catalogue's
 * defaults, while a readable one with unfitting values is repaired. The last test forks a child
 * that saves without pause and kills it, to check that a save replaces the file as a whole.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/loadout/LoadoutJson.h"
#include "tests/game/loadout/LoadoutScene.h"

namespace {

using loadout_tests::LoadoutScene;
using tarsk::kestrel::LoadoutData;
using tarsk::kestrel::LoadoutJson;
using tarsk::kestrel::LoadoutSlot;

// Binary mode keeps the bytes exact for comparison. A path that cannot be opened gives an empty
// string rather than a failure, so a missing file shows up as a text mismatch in the caller.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The stream is a temporary that closes at the end of the statement, so the bytes are flushed
// before the caller goes on to load them.
void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Lists one level of the folder, in an order the library leaves open. Comparing the result
// directly works here because the tests expect at most one entry; with more, sort it first.
std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
  return names;
}

// What the catalogue's default data is: one slot per vehicle with its default modules.
const LoadoutData kDefaults{0, {{0, {0, 1, 2}}, {1, {0, 0}}}};

// The first scene writes and the second one reads, so text and saved live outside the block that
// holds the first scene.
TEST(LoadoutFile, SavesCompactInMemberOrderAndLoadsBackTheSame) {
  std::string text;
  LoadoutData saved;
  {
    LoadoutScene scene;
    scene.Load();
    // Slot 1 is the walker with default modules [0,0]. Putting module 2 on mount 1 makes it [0,2],
    // which is what the expected text shows for the second slot.
    scene.manager->SelectSlot(1);
    scene.manager->SelectModuleMount(1);
    scene.manager->SelectModule(2);
    // Module choices stay in the working slot until this call copies them into the stored data, so
    // it has to come before SavePersistentData.
    scene.manager->SaveWorkingToActiveSlot();
    ASSERT_TRUE(scene.manager->SavePersistentData());
    text = ReadFile(scene.FilePath());
    saved = scene.manager->GetLoadoutData();
    EXPECT_EQ(FolderEntries(scene.folder.Path()), std::vector<std::string>{"SavedLoadout.json"})
        << "no temporary file is left behind";
  }
  EXPECT_EQ(text, R"({"selectedSlotIndex":1,"Slots":[{"selectedVehicleIndex":0,"selectedModules":[0,1,2]},)"
                  R"({"selectedVehicleIndex":1,"selectedModules":[0,2]}]})");

  LoadoutScene again;
  WriteFile(again.FilePath(), text);
  again.Load();
  EXPECT_EQ(again.manager->GetLoadoutData(), saved);
  EXPECT_EQ(again.manager->WorkingSlot(), (LoadoutSlot{1, {0, 2}}));
  // The message after << is evaluated only when the expectation fails, that is when there is at
  // least one line, so front() has something to return.
  EXPECT_TRUE(again.ctx.Lines().empty()) << again.ctx.Lines().front();

  // The writer's own output reads back as the same data for edge values too.
  const LoadoutData edges{-1, {{INT32_MAX, {}}, {INT32_MIN, {-1, 0, INT32_MAX}}}};
  // Read and Write are called without a manager because its repair would replace these values:
  // INT32_MAX, for one, is no vehicle of a two-vehicle catalogue.
  EXPECT_EQ(LoadoutJson::Read(LoadoutJson::Write(edges)).data, edges);
}

// Every case must produce exactly one log line and leave the bytes on disk untouched, whether the
// manager fell back to the defaults or mended what it read.
TEST(LoadoutFile, AHostileFileLoadsDefaultsOrARepairWithOneLineAndIsKept) {
  const std::string good = R"({"selectedSlotIndex":1,"Slots":[{"selectedVehicleIndex":0,"selectedModules":[0,1,2]}]})";
  // A proper file nests four levels: object, Slots list, slot object, module list. The extra list
  // around the 0 makes a fifth.
  std::string deep = R"({"selectedSlotIndex":0,"Slots":[{"selectedVehicleIndex":0,"selectedModules":[[0]]}]})";
  // The nesting sits under a member the loadout does not use, which shows that the depth limit
  // covers skipped values as well.
  std::string veryDeep = R"({"x":)" + std::string(30000, '[') + std::string(30000, ']') + "}";
  std::string huge = R"({"selectedSlotIndex":0,"Slots":[)";
  while (huge.size() < 10'000'000) huge += R"({"selectedVehicleIndex":0,"selectedModules":[0,1,2]},)";
  // The last entry has no comma after it, so the text is well-formed JSON and the expected
  // complaint is about its size, not its syntax.
  huge += R"({"selectedVehicleIndex":0}]})";

  struct Case {
    const char* name;
    std::string bytes;
    // Whether a number fits 32 bits decides between defaults and repair. 2^40 does not fit, so the
    // whole file is dropped; -5 does, so the chosen slot becomes 0, the vehicle -1 with no
    // modules, and the module list [-5,2] becomes [-1,2]. The one-entry list [2] on the
    // three-mount mech is filled up to [2,-1,-1].
    LoadoutData loaded;  // what the manager ends up with
    const char* line;    // a fragment of the one log line
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2), kDefaults, "not valid JSON"},
      {"10 MB", huge, kDefaults, "larger than 64 KiB"},
      {"nested one level too deep", deep, kDefaults, "nested deeper"},
      {"nested 30000 deep in an unknown member", veryDeep, kDefaults, "nested deeper"},
      {"2^40 as a vehicle", R"({"Slots":[{"selectedVehicleIndex":1099511627776}]})", kDefaults, "32-bit"},
      {"a fraction as a module", R"({"Slots":[{"selectedVehicleIndex":0,"selectedModules":[1.5]}]})", kDefaults,
       "32-bit"},
      {"-5 as vehicle and module",
       R"({"selectedSlotIndex":-5,"Slots":[{"selectedVehicleIndex":-5},)"
       R"({"selectedVehicleIndex":1,"selectedModules":[-5,2]}]})",
       LoadoutData{0, {{-1, {}}, {1, {-1, 2}}}}, "did not fit"},
      {"a string where a number goes", R"({"selectedSlotIndex":"0","Slots":[]})", kDefaults, "32-bit"},
      {"slots not a list", R"({"selectedSlotIndex":0,"Slots":{"selectedVehicleIndex":0}})", kDefaults, "not a list"},
      {"a byte order mark", "\xEF\xBB\xBF" + good, kDefaults, "byte order mark"},
      {"invalid UTF-8", R"({"selectedSlotIndex":0,"name":")" + std::string("\xC3\x28") + R"(","Slots":[]})", kDefaults,
       "not valid JSON"},
      {"empty", "", kDefaults, "empty"},
      {"a list at the top", "[1,2,3]", kDefaults, "not a JSON object"},
      {"unknown members and a short module list",
       R"({"version":7,"Slots":[{"selectedVehicleIndex":0,"selectedModules":[2],"colour":"red"}],"extra":{}})",
       LoadoutData{0, {{0, {2, -1, -1}}}}, "did not fit"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new scene for each case keeps the log count and the folder free of what earlier cases
    // left.
    LoadoutScene scene;
    WriteFile(scene.FilePath(), c.bytes);
    scene.Load();
    EXPECT_EQ(scene.manager->GetLoadoutData(), c.loaded);
    // Asserted rather than expected, because the next check indexes the first line.
    ASSERT_EQ(scene.ctx.Lines().size(), 1u);
    EXPECT_NE(scene.ctx.Lines()[0].find(c.line), std::string::npos) << scene.ctx.Lines()[0];
    EXPECT_EQ(ReadFile(scene.FilePath()), c.bytes) << "the file is left as it was";
  }
}

TEST(LoadoutFile, ADirectoryInPlaceOfTheFileLoadsDefaultsAndFailsTheSaveWithoutHarm) {
  LoadoutScene scene;
  std::filesystem::create_directory(scene.FilePath());
  // The file inside makes it visible at the end whether loading or the failed save emptied or
  // replaced the directory.
  WriteFile(scene.FilePath() + "/keep", "mine");
  scene.Load();
  EXPECT_EQ(scene.manager->GetLoadoutData(), kDefaults);
  ASSERT_EQ(scene.ctx.Lines().size(), 1u);
  EXPECT_NE(scene.ctx.Lines()[0].find("not a regular file"), std::string::npos) << scene.ctx.Lines()[0];

  // Drops the line logged by the load, so that the count below covers the save alone.
  scene.ctx.ClearLog();
  EXPECT_FALSE(scene.manager->SavePersistentData()) << "a failed save is reported";
  ASSERT_EQ(scene.ctx.Lines().size(), 1u);
  EXPECT_NE(scene.ctx.Lines()[0].find("was not saved"), std::string::npos) << scene.ctx.Lines()[0];
  EXPECT_EQ(ReadFile(scene.FilePath() + "/keep"), "mine");
}

TEST(LoadoutFile, AFileNameThatIsNotAPlainNameIsRefused) {
  for (const char* name : {"../SavedLoadout", "sub/SavedLoadout", ""}) {
    SCOPED_TRACE(name);
    LoadoutScene scene;
    // Load creates the file component before it runs this callback, so scene.file is already set,
    // and the name is in place before the manager starts.
    scene.Load([&](tarsk::kestrel::LoadoutManager&) { scene.file->fileName = name; });
    EXPECT_FALSE(scene.manager->SavePersistentData());
    EXPECT_EQ(FolderEntries(scene.folder.Path()), std::vector<std::string>{});
    // This is where "../SavedLoadout" would have landed, one level above the data folder.
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(scene.folder.Path()).parent_path() / "SavedLoadout.json"));
  }
}

// A save killed at any moment leaves the old file or the new one, whole: a child saves two
// loadouts in turn as fast as it can and is killed with SIGKILL mid-stream.
TEST(LoadoutFile, AKillDuringASaveLeavesTheOldOrTheNewFileWhole) {
  const LoadoutData a{0, {{0, {0, 1, 2}}, {1, {0, 0}}}};
  const LoadoutData b{1, {{0, {-1, 1, -1}}, {1, {2, 2}}}};
  const std::string textA = LoadoutJson::Write(a), textB = LoadoutJson::Write(b);
  // Each round waits longer before the kill, 1, 4, 7, 10 and 13 ms, so that the signal falls at
  // different points of the save loop.
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    LoadoutScene scene;
    scene.Load();
    WriteFile(scene.FilePath(), textA);
    // Created before the fork so that both processes hold its ends; the child uses it to tell the
    // parent that saving has begun.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child has its own copy of the scene but shares the folder on disk. Its loop has no exit,
    // so it does not fall through into the parent's checks and ends by the signal.
    if (child == 0) {
      close(ready[0]);
      for (long i = 0;; ++i) {
        // Even rounds write b and odd ones a, so each save changes the content. The file starts as
        // a, which makes the first save a change too.
        scene.file->SaveData(i % 2 == 0 ? b : a);
        if (i == 10) (void)!write(ready[1], "x", 1);  // saving is well under way
      }
    }
    // With the parent's write end closed, the read below returns 0 if the child dies early,
    // instead of blocking for good.
    close(ready[1]);
    char x = 0;
    ASSERT_EQ(read(ready[0], &x, 1), 1);
    close(ready[0]);
    // Let it run into the middle of some save; how far it gets does not matter.
    usleep(static_cast<useconds_t>(1000 + round * 3000));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting for the child to be gone guarantees that nothing writes to the folder while the file
    // is examined.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    // Read before LoadData, so the check sees exactly what the kill left on disk.
    const std::string left = ReadFile(scene.FilePath());
    EXPECT_TRUE(left == textA || left == textB) << left;
    EXPECT_EQ(scene.file->LoadData(), left == textA ? a : b);
    EXPECT_EQ(FolderEntries(scene.folder.Path()), std::vector<std::string>{"SavedLoadout.json"})
        << "loading clears what an unfinished save left behind";
  }
}

}  // namespace

/*
 * Checks that a changed control binding outlives the run that made it, and that a bindings file
 * with any of the faults listed here is refused as a whole in favour of the defaults. A GameRun
 * puts a device on a data folder and then gives the current binding store its catalogue, so a
 * second GameRun on the same folder acts as a restart. What a run loaded is judged from outside,
 * by which keys make Jump go down and by the lines in its log.
 */
#include "kits/input_actions/InputBindingStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "engine/device/Device.h"
#include "engine/input/InputState.h"
#include "kits/input_actions/InputRebinding.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContext.h"

namespace {

using kits::InputActionAsset;
using kits::InputBindingStore;

// The tests address bindings by index, so their order matters: Jump's 0 is Space and 1 is the
// gamepad button, while Move's 0 is the composite's header and not a key.
constexpr const char* kAsset = R"({"name": "Pilot", "maps": [{"name": "Character Controls", "actions": [
  {"name": "Jump", "type": "Button", "bindings": [
    {"path": "<Keyboard>/space", "groups": "MouseKeyboard"}, {"path": "<Gamepad>/buttonSouth", "groups": "Gamepad"}]},
  {"name": "Move", "type": "PassThrough", "bindings": [{"composite": "2DVector"},
    {"part": "up", "path": "<Keyboard>/w"}, {"part": "down", "path": "<Keyboard>/s"}]}]}]})";

// One run of the game: a runtime with its device on the given data folder and the test asset
// in its binding store.
struct GameRun {
  testing_support::TestContext ctx;
  explicit GameRun(const std::string& dataFolder) {
    engine::DeviceSettings settings;
    settings.dataFolder = dataFolder;
    ctx.runtime().GetServices().Set(std::make_shared<engine::Device>(settings));
    // Drops what the setup has logged so far, so that the tests count only the lines that come
    // after it.
    ctx.ClearLog();
    std::vector<InputActionAsset> catalogue;
    catalogue.push_back(*InputActionAsset::Parse(kAsset, "Pilot"));
    InputBindingStore::Current().SetCatalogue(std::move(catalogue));
  }
  // Whether pressing the key makes a fresh instance's Jump go down.
  bool JumpsOn(const char* key, bool pad = false) {
    auto asset = InputBindingStore::Current().Instantiate("Pilot");
    asset->Enable();
    engine::InputState in;
    in.SetGamepadConnected(pad);
    // An update with the key still up comes first, so that the key goes down between two updates
    // and counts as a press.
    asset->Update(in);
    in.BeginFrame();
    in.PressKey(key);
    asset->Update(in);
    return asset->FindAction("Character Controls", "Jump")->WasPressedThisFrame();
  }
};

// Releases nothing itself, so keys pressed earlier on the same state stay down along with the new
// one.
void Press(engine::InputState& in, const char* key) {
  in.BeginFrame();
  in.PressKey(key);
}

TEST(InputBindingStoreTest, InteractiveRebindingSurvivesARestart) {
  store_tests::TempFolder folder;
  {
    // The block ends this run before the next one starts, so the new binding can reach the
    // restarted game only through the data folder.
    GameRun run(folder.Path());
    auto live = InputBindingStore::Current().Instantiate("Pilot");
    engine::InputState in;
    Press(in, "Return");  // the click or key that opened the prompt is still held: not taken
    kits::InputRebinding rebinding;
    // The braces name the asset, map, action and binding index to change. Start also gets the
    // input, where Return is already down, and the first Poll must not bind that key.
    ASSERT_TRUE(rebinding.Start({"Pilot", "Character Controls", "Jump", 0}, InputBindingStore::Current(), in));
    EXPECT_EQ(rebinding.Poll(in, InputBindingStore::Current()), kits::InputRebinding::Result::Waiting);
    in.SetGamepadConnected(true);
    Press(in, "Gamepad South");  // a keyboard binding does not listen to the gamepad
    EXPECT_EQ(rebinding.Poll(in, InputBindingStore::Current()), kits::InputRebinding::Result::Waiting);
    Press(in, "J");
    EXPECT_EQ(rebinding.Poll(in, InputBindingStore::Current()), kits::InputRebinding::Result::Rebound);
    EXPECT_EQ(rebinding.BoundPath(), "<Keyboard>/j");
    // An instance made before the rebinding follows it at once.
    EXPECT_EQ(live->FindAction("Character Controls", "Jump")->Bindings()[0].EffectivePath(), "<Keyboard>/j");
  }
  {
    GameRun restarted(folder.Path());
    EXPECT_TRUE(restarted.JumpsOn("J"));
    // The new key replaces the old one and is not added beside it.
    EXPECT_FALSE(restarted.JumpsOn("Space"));
    EXPECT_TRUE(restarted.JumpsOn("Gamepad South", true));  // the other binding is untouched
    EXPECT_TRUE(restarted.ctx.Lines().empty());
    ASSERT_TRUE(InputBindingStore::Current().ResetAll());
  }
  // A third run on the same folder shows that the reset was saved too and did not only change the
  // run that asked for it.
  GameRun reset(folder.Path());
  EXPECT_TRUE(reset.JumpsOn("Space"));
}

TEST(InputBindingStoreTest, HostileBindingsFileFallsBackToTheDefaultsWithOneLine) {
  const std::string good =
      R"({"version": 1, "overrides": [{"asset": "Pilot", "map": "Character Controls", "action": "Jump",)"
      R"( "binding": 0, "path": "<Keyboard>/j"}]})";
  const std::string entry =
      R"({"asset": "Pilot", "map": "Character Controls", "action": "Jump", "binding": 0, "path": "<Keyboard>/j"})";
  // Puts the sound entry, which would move Jump to J, ahead of the given one. If J then works, the
  // file was taken in part.
  auto withSecond = [&](const std::string& second) {
    return R"({"version": 1, "overrides": [)" + entry + ", " + second + "]}";
  };
  std::string huge = withSecond(entry);
  // The text ends in "]}", so going back two characters puts the 71,680 spaces inside the list,
  // where JSON allows them: the file grows and still parses.
  huge.insert(huge.size() - 2, std::string(70 * 1024, ' '));
  // The cases go from text that is not valid JSON, through a wrong overall shape, to a single bad
  // entry beside a sound one. Jump has only bindings 0 and 1, so 99 and -1 both miss.
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"empty", ""},
      {"huge", huge},
      {"deeply nested", R"({"version": 1, "overrides": [)" + std::string(5000, '[') + std::string(5000, ']') + "]}"},
      {"not an object", "[1, 2, 3]"},
      {"wrong version", R"({"version": "1", "overrides": []})"},
      {"overrides not a list", R"({"version": 1, "overrides": {"a": 1}})"},
      {"binding as text", withSecond(R"({"asset": "Pilot", "map": "Character Controls", "action": "Jump",)"
                                     R"( "binding": "1", "path": "<Keyboard>/k"})")},
      {"path as a number", withSecond(R"({"asset": "Pilot", "map": "Character Controls", "action": "Jump",)"
                                      R"( "binding": 1, "path": 7})")},
      {"unknown action", withSecond(R"({"asset": "Pilot", "map": "Character Controls", "action": "Fly",)"
                                    R"( "binding": 0, "path": "<Keyboard>/k"})")},
      {"unknown asset", withSecond(R"({"asset": "Other", "map": "Character Controls", "action": "Jump",)"
                                   R"( "binding": 0, "path": "<Keyboard>/k"})")},
      {"binding out of range", withSecond(R"({"asset": "Pilot", "map": "Character Controls", "action": "Jump",)"
                                          R"( "binding": 99, "path": "<Keyboard>/k"})")},
      {"negative binding", withSecond(R"({"asset": "Pilot", "map": "Character Controls", "action": "Jump",)"
                                      R"( "binding": -1, "path": "<Keyboard>/k"})")},
      {"unknown control", withSecond(R"({"asset": "Pilot", "map": "Character Controls", "action": "Jump",)"
                                     R"( "binding": 0, "path": "<Keyboard>/rm -rf"})")},
      {"a pointer for a key", withSecond(R"({"asset": "Pilot", "map": "Character Controls", "action": "Jump",)"
                                         R"( "binding": 1, "path": "<Mouse>/position"})")},
      {"a composite as a whole", withSecond(R"({"asset": "Pilot", "map": "Character Controls", "action": "Move",)"
                                            R"( "binding": 0, "path": "<Keyboard>/k"})")},
      {"not UTF-8 text", std::string("{\"version\": 1, \"overrides\": [\xff\xfe]}")},
  };
  for (const Case& c : cases) {
    store_tests::TempFolder folder;
    {
      // The inner block closes the stream, so the text is fully written before GameRun starts.
      // Binary mode keeps the bytes exactly as given.
      std::ofstream out(folder.File(kits::InputBindingOverrides::kFileName), std::ios::binary);
      out << c.text;
    }
    GameRun run(folder.Path());
    EXPECT_TRUE(run.JumpsOn("Space")) << c.what;
    EXPECT_FALSE(run.JumpsOn("J")) << c.what;  // a sound entry beside a bad one is not taken either
    // By now JumpsOn has made two instances, so one line in total means the complaint is not
    // repeated for each. The ASSERT also guards the index below.
    ASSERT_EQ(run.ctx.Lines().size(), 1u) << c.what;
    EXPECT_NE(run.ctx.Lines()[0].find("using the default controls"), std::string::npos) << c.what;
  }
  // The same good entry alone is taken, so the cases above fail for their fault only.
  store_tests::TempFolder folder;
  {
    std::ofstream out(folder.File(kits::InputBindingOverrides::kFileName), std::ios::binary);
    out << good;
  }
  GameRun run(folder.Path());
  EXPECT_TRUE(run.JumpsOn("J"));
  // An accepted file is loaded without a word in the log.
  EXPECT_TRUE(run.ctx.Lines().empty());
}

}  // namespace

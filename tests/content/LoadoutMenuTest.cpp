/*
 * Plays the loadout menu as a player would, from the first screen to the saved file and the start
 * of the mission. The fixture can write a save file before the scene starts, presses buttons by
 * name or by list index, and reads back list texts, the displayed vehicle's modules and the bytes
 * on disk. Unsaved choices appear on the display vehicle first, equipping moves them into the
 * lists, and starting the mission writes them out. The last test makes that write fail and checks
 * that the old file and the menu both stay.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "content/BuildList.h"
#include "content/LoadoutScene.h"
#include "content/MechTestArena.h"
#include "engine/device/Device.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/loadout/ButtonController.h"
#include "game/loadout/ButtonsListController.h"
#include "game/loadout/LoadoutDisplayManager.h"
#include "game/loadout/LoadoutModuleInfoController.h"
#include "game/loadout/LoadoutUIController.h"
#include "game/loadout/Module.h"
#include "game/loadout/ModuleMount.h"
#include "game/loadout/StatsInstance.h"
#include "game/vehicle_combat/Vehicle.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContext.h"

namespace {

namespace k = tarsk::kestrel;
using Texts = std::vector<std::string>;

// The real loadout scene from the build list, with its file in a fresh data folder. Buttons
// are pressed through the UI layer.
struct LoadoutWorld {
  // Comes before the context so that it is destroyed after it, when the runtime no longer uses the
  // folder.
  store_tests::TempFolder folder;
  testing_support::TestContext ctx;

  explicit LoadoutWorld(const std::string& savedFile = "") {
    engine::DeviceSettings settings;
    settings.dataFolder = folder.Path();
    ctx.runtime().GetServices().Set<engine::Device>(std::make_shared<engine::Device>(settings));
    // Written before Start so that the scene finds it on its first load. The temporary stream
    // closes at the end of the statement, so all bytes are on file by then; an empty argument
    // leaves no file at all.
    if (!savedFile.empty()) std::ofstream(FilePath(), std::ios::binary) << savedFile;
    content::RegisterBuildList(ctx.runtime().Scenes());
    ctx.runtime().Start(content::LoadoutScene::kBuildIndex);
    ctx.StepFrames(2);
  }
  std::string FilePath() const { return folder.File("SavedLoadout.json"); }
  // Binary mode keeps the bytes as written, for exact comparison. A missing file reads as an empty
  // string.
  std::string File() const {
    std::ifstream in(FilePath(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  k::LoadoutUIController& Ui() const { return *engine::FindObjectOfType<k::LoadoutUIController>(); }
  // Searched among hidden objects too: the other menu state's lists are switched off.
  static engine::SceneObject* Find(const std::string& name) {
    engine::SceneObject* found = nullptr;
    engine::ActiveScene().Visit(true, [&](const engine::SceneObject& o) {
      if (o.Name() == name) found = const_cast<engine::SceneObject*>(&o);
      return found == nullptr;
    });
    return found;
  }
  k::ButtonsListController& List(const std::string& name) const {
    engine::SceneObject* o = Find(name);
    if (o == nullptr || o->GetComponent<k::ButtonsListController>() == nullptr) {
      // The return type is a reference, so a wrong list name cannot be handed back as null; it is
      // reported and the run stops.
      ADD_FAILURE() << "no list " << name;
      std::abort();
    }
    return *o->GetComponent<k::ButtonsListController>();
  }
  // The part before the first slash is searched for in the whole scene, the rest is a path below
  // that object: "VehicleInfo/Label" is the Label under VehicleInfo. Any step that fails gives
  // "<missing>", which reads well in a failed comparison.
  std::string Text(const std::string& path) const {
    const auto slash = path.find('/');
    engine::SceneObject* o = Find(path.substr(0, slash));
    const engine::Transform* t = o != nullptr ? o->GetTransform().Find(path.substr(slash + 1)) : nullptr;
    const auto* text = t != nullptr ? t->Owner().GetComponent<engine::Text>() : nullptr;
    return text != nullptr ? text->GetText() : "<missing>";
  }
  void Click(const std::string& name) {
    // An assertion in a helper leaves only the helper; the calling test goes on with its next
    // line.
    ASSERT_EQ(engine::UiSystem::Current().TryClickByName(name), engine::UiSystem::ClickResult::Clicked) << name;
    ctx.StepFrames(1);
  }
  void ClickInList(const std::string& list, int index) {
    k::ButtonController* b = List(list).At(index);
    ASSERT_NE(b, nullptr) << list << " " << index;
    ASSERT_EQ(engine::UiSystem::Current().TryClick(b->button->Owner()), engine::UiSystem::ClickResult::Clicked);
    ctx.StepFrames(1);
  }
  // Text slot `slot` of each button the list shows.
  Texts Shown(const std::string& list, int slot = 0) const {
    Texts out;
    for (const auto& h : List(list).ButtonControllers()) {
      // A list can hold buttons that are switched off, as when an arm offers fewer modules than
      // the shoulders, so only those really showing are collected.
      if (h && h->Owner().IsActiveInHierarchy()) out.push_back(h->GetText(slot));
    }
    return out;
  }
  bool Visible(const std::string& name) const {
    const engine::SceneObject* o = Find(name);
    // Asks for the whole chain of parents, so an object on a hidden panel counts as not visible
    // even if it is itself switched on.
    return o != nullptr && o->IsActiveInHierarchy();
  }
  // What the display vehicle carries, mount by mount ("" for an empty mount).
  Texts DisplayedModules() const {
    Texts out;
    int shown = 0;
    for (const auto& h : engine::FindObjectOfType<k::LoadoutDisplayManager>()->DisplayVehicles()) {
      // Several vehicles may be kept for display with one switched on; the check after the loop
      // fails if none or more than one is.
      if (!h || !h->Owner().IsActiveSelf()) continue;
      ++shown;
      for (k::ModuleMount* mount : h->Owner().GetComponentsInChildren<k::ModuleMount>(true)) {
        const k::Module* m = mount->MountedModule();
        // A module that is mounted but hidden counts as an empty mount, because the player would
        // see nothing there.
        out.push_back(m != nullptr && m->Owner().IsActiveInHierarchy() ? m->label : "");
      }
    }
    EXPECT_EQ(shown, 1) << "one vehicle on display";
    return out;
  }
  Texts Stats() const {
    Texts out;
    for (k::StatsInstance* row : engine::FindObjectOfType<k::LoadoutModuleInfoController>()->ShownStats()) {
      out.push_back(row->Label() + " " + row->Value());
    }
    return out;
  }
};

TEST(LoadoutMenu, PicksAVehicleAndItsModulesAndSavesThemForTheMission) {
  LoadoutWorld w;
  EXPECT_EQ(w.Shown("SlotList"), (Texts{"HEAVY MECH", "SCOUT WALKER"}));
  EXPECT_TRUE(w.Visible("GoToLoadout"));
  EXPECT_FALSE(w.Visible("EquipVehicle"));
  EXPECT_FALSE(w.Visible("PreviousVehicle")) << "the first slot without wrap";

  // The display reads the module's own label, while the list buttons show the same names in
  // capitals, hence the two spellings in this test.
  EXPECT_EQ(w.DisplayedModules(), (Texts{"Autocannon", "Railgun", "Missile rack"}));
  w.Click("GoToLoadout");
  EXPECT_EQ(w.Ui().State(), k::LoadoutUIController::UIState::ModuleSelection);
  EXPECT_EQ(w.Shown("MountList"), (Texts{"LEFT ARM", "RIGHT ARM", "SHOULDERS"}));
  EXPECT_EQ(w.Shown("MountList", 1), (Texts{"AUTOCANNON", "RAILGUN", "MISSILE RACK"}));
  EXPECT_EQ(w.Shown("ModuleList"), (Texts{"AUTOCANNON", "RAILGUN"})) << "an arm takes guns only";
  // 8 damage every 0.12 s is 66.67 a second, shown as 66: the fraction is dropped, not rounded.
  // Instant shots have no speed to give, so a dash stands there.
  EXPECT_EQ(w.Stats(), (Texts{"SPEED - M/S", "RANGE 400 M", "ARMOR DMG 66 DPS"}))
      << "hit-scan shots are instant; 8 damage every 0.12 s";

  // Module selection opens on the first mount, so this changes the left arm alone. The right arm
  // carried a railgun from the start.
  w.ClickInList("ModuleList", 1);
  EXPECT_EQ(w.DisplayedModules(), (Texts{"Railgun", "Railgun", "Missile rack"})) << "the display shows unsaved choices";
  EXPECT_TRUE(w.Visible("EquipModule"));
  EXPECT_EQ(w.Shown("MountList", 1)[0], "AUTOCANNON") << "not equipped yet";
  w.Click("EquipModule");
  EXPECT_EQ(w.Shown("MountList", 1)[0], "RAILGUN");
  EXPECT_FALSE(w.Visible("EquipModule"));

  w.ClickInList("MountList", 2);
  EXPECT_EQ(w.Shown("ModuleList"), (Texts{"AUTOCANNON", "RAILGUN", "MISSILE RACK", "SHIELD"}));
  w.Click("ClearMount");
  // Unlike picking a module, clearing needs no press of the equip button before the mount list
  // shows it.
  EXPECT_EQ(w.Shown("MountList", 1)[2], "NONE") << "clearing a mount is kept at once";

  w.Click("StartMission");
  // Modules stand in mount order as catalogue indices: 1 for each railgun and -1 for the cleared
  // shoulders. The second slot was never opened and is still written, with its defaults.
  EXPECT_EQ(w.File(), R"({"selectedSlotIndex":0,"Slots":[{"selectedVehicleIndex":0,"selectedModules":[1,1,-1]},)"
                      R"({"selectedVehicleIndex":1,"selectedModules":[0,-1]}]})");
  // The mission scene is expected when the build list has it, otherwise the test arena; a negative
  // index means the name is not registered.
  EXPECT_EQ(w.ctx.runtime().Scenes().Active().Name(),
            w.ctx.runtime().Scenes().IndexOf(content::LoadoutScene::kMissionName) >= 0
                ? content::LoadoutScene::kMissionName
                : content::MechTestArena::kName);
}

TEST(LoadoutMenu, AnotherVehicleWaitsForEquipAndTheLastSlotHidesNext) {
  LoadoutWorld w;
  w.Click("NextVehicle");
  EXPECT_FALSE(w.Visible("NextVehicle")) << "the last slot without wrap";
  EXPECT_TRUE(w.Visible("PreviousVehicle"));
  EXPECT_EQ(w.Text("VehicleInfo/Label"), "Scout walker");

  w.Click("ClearSlot");
  // Clearing keeps the slot in the list as EMPTY instead of removing it, so the indices of the
  // slots do not move.
  EXPECT_EQ(w.Shown("SlotList"), (Texts{"HEAVY MECH", "EMPTY"}));
  EXPECT_FALSE(w.Visible("VehicleInfo")) << "nothing to describe";
  // With no vehicle in the slot there are no mounts to fit, so the way to module selection is
  // closed too.
  EXPECT_FALSE(w.Visible("GoToLoadout"));
}

// A save that fails (here the file may grow no larger than a few bytes, as on a full disk)
// keeps the old file, tells the player and stays in the menu.
TEST(LoadoutMenu, AFailedSaveKeepsTheOldFileAndSaysSo) {
  // Slot 1 is the selected one and differs from the default of slot 0, which lets the test see
  // that the file was read.
  const std::string old = R"({"selectedSlotIndex":1,"Slots":[{"selectedVehicleIndex":0,"selectedModules":[0,0,0]},)"
                          R"({"selectedVehicleIndex":1,"selectedModules":[0,2]}]})";
  LoadoutWorld w(old);
  EXPECT_EQ(w.Text("VehicleInfo/Label"), "Scout walker") << "the saved slot is chosen";
  EXPECT_FALSE(w.Visible("SaveFailed"));

  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  // On POSIX systems a write past the file size limit raises SIGXFSZ, which by default ends the
  // process. Ignored, it lets the write fail with an error that the save code can handle.
  auto previous = signal(SIGXFSZ, SIG_IGN);
  struct rlimit tiny = before;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again without extra rights.
  tiny.rlim_cur = 8;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
  w.Click("StartMission");
  // Restored before any check, because the limit holds for the whole process and would also cut
  // off other files written by the test run. A failed assertion inside Click returns only from
  // Click, so this line is still reached.
  setrlimit(RLIMIT_FSIZE, &before);
  signal(SIGXFSZ, previous);

  EXPECT_TRUE(w.Visible("SaveFailed"));
  // Byte for byte the old content: a save that wrote straight into the file would have left it cut
  // short.
  EXPECT_EQ(w.File(), old);
  EXPECT_EQ(w.ctx.runtime().Scenes().Active().Name(), content::LoadoutScene::kName);
  EXPECT_TRUE(w.ctx.Logged("the previous file is kept"));
  w.Click("SaveFailedOk");
  EXPECT_FALSE(w.Visible("SaveFailed"));
}

}  // namespace

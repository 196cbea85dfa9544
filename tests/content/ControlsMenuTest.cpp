/*
 * Checks how controls are listed, navigated and rebound, from the binding data up to the panel the
 * player clicks. The early tests feed the shipped action maps straight into the row builder and
 * compare labels and values for each scheme. The middle ones load small scenes, step frames and
 * read back what the menu components made of them. The last one drives the whole panel by clicks
 * and key presses, then checks the list, the binding itself and the saved file. The scene tests
 * need a context first, then a loaded scene, then at least one stepped frame before results are
 * read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ControlsMenuBuilder.h"
#include "content/ControlsMenuController.h"
#include "content/ControlsMenuPanel.h"
#include "content/UiBuilder.h"
#include "engine/device/Device.h"
#include "engine/input/InputState.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/vehicle_combat/input/CharacterInputAsset.h"
#include "game/vehicle_combat/input/CustomInput.h"
#include "game/vehicle_combat/input/InputAssetInstance.h"
#include "kits/input_actions/InputBindingStore.h"
#include "kits/input_actions/InputSystemMenuController.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContext.h"

namespace {

using tarsk::kestrel::CustomInput;

// The pointers refer to the catalogue's own assets, so they hold only as long as the catalogue
// keeps those elements in place. EnsureCatalogue comes first because the loop reads whatever the
// store holds at that moment.
std::vector<const kits::InputActionAsset*> Shipped() {
  tarsk::kestrel::InputAssetInstance::EnsureCatalogue();
  std::vector<const kits::InputActionAsset*> out;
  // The reference matters: a by-value loop variable would leave the vector full of pointers to a
  // copy that is gone after each pass.
  for (const auto& a : kits::InputBindingStore::Current().Catalogue()) out.push_back(&a);
  return out;
}

// Returns the first control row with this label, or null when there is none. Group headings are
// skipped, so a heading with the same text never matches. The result points into rows and is valid
// only while that vector lives unchanged.
const ControlsMenuBuilder::Row* Find(const std::vector<ControlsMenuBuilder::Row>& rows, const std::string& label) {
  for (const auto& r : rows) {
    if (!r.group && r.label == label) return &r;
  }
  return nullptr;
}

// The same part name reads differently by action: "up" is Forward under Move but Up under Look,
// and "positive" is Up for Throttle but Left for Roll. Strafe has no wording of its own, so its
// part name comes back as it went in.
TEST(ControlsMenuTest, PartNamesAreTidiedForTheirAction) {
  struct Case {
    const char* action;
    const char* part;
    const char* label;
  } cases[] = {
      {"Move", "up", "Forward"},     {"Move", "down", "Back"},      {"Move", "left", "Left"},
      {"Look", "up", "Up"},          {"Look", "right", "Right"},    {"Throttle", "positive", "Up"},
      {"Throttle", "negative", "Down"}, {"Roll", "positive", "Left"}, {"Roll", "negative", "Right"},
      {"Strafe", "positive", "positive"},
  };
  for (const Case& c : cases) EXPECT_EQ(ControlsMenuBuilder::TidyPartName(c.action, c.part), c.label) << c.action;
}

TEST(ControlsMenuTest, RowsOfTheShippedMapsFollowTheChosenScheme) {
  testing_support::TestContext ctx;
  auto assets = Shipped();
  // The second list picks the binding groups to show, the third names maps to leave out. The pad
  // list below excludes nothing.
  auto keyboard = ControlsMenuBuilder::ListRows(assets, {"MouseKeyboard"}, {"Loadout Controls"});
  ASSERT_FALSE(keyboard.empty());
  // The first row has to be a heading, as the controls are listed beneath the group they belong
  // to.
  EXPECT_TRUE(keyboard.front().group);
  EXPECT_EQ(keyboard.front().label, "Character Controls");
  struct Expect {
    const char* label;
    const char* value;
    bool rebindable;
  } expected[] = {
      {"Move Forward", "W", true},          {"Move Back", "S", true},
      {"Look Left", "Left Arrow", true},    {"Jump", "Space", true},
      {"Run", "Left Shift", true},          {"Pause Menu", "Escape", true},
      {"Mouse Delta", "Delta", false},      {"Target Next", ".", true},
      {"Cycle Camera View Forward", "]", true}, {"Fire Primary", "Left Button", true},
  };
  for (const Expect& e : expected) {
    const auto* row = Find(keyboard, e.label);
    ASSERT_NE(row, nullptr) << e.label;
    EXPECT_EQ(row->value, e.value) << e.label;
    EXPECT_EQ(row->rebindable, e.rebindable) << e.label;
  }
  // Bindings of no group (Target Previous) and the other scheme's are left out; so is the
  // excluded map's group row.
  EXPECT_EQ(Find(keyboard, "Target Previous"), nullptr);
  EXPECT_EQ(Find(keyboard, "LookEngage"), nullptr);
  // "South Button" is what the pad list gives for Jump, so finding it on any row here would mean
  // the pad's bindings had leaked into the keyboard list.
  for (const auto& r : keyboard) EXPECT_NE(r.value, "South Button") << r.label;

  auto pad = ControlsMenuBuilder::ListRows(assets, {"Gamepad"}, {});
  ASSERT_NE(Find(pad, "Jump"), nullptr);
  EXPECT_EQ(Find(pad, "Jump")->value, "South Button");
  EXPECT_EQ(Find(pad, "Move Forward")->value, "Left Stick Up");
  EXPECT_EQ(Find(pad, "Fire Primary")->value, "Right Trigger");

  // Without keywords every binding shows, a composite as its parts together.
  auto all = ControlsMenuBuilder::ListRows(assets, {}, {});
  ASSERT_NE(Find(all, "Move"), nullptr);
  EXPECT_EQ(Find(all, "Move")->value, "W/S/A/D");
  // With a scheme chosen, Move was split into rows such as Move Forward with W, each rebindable.
  // Here its four parts share one row, joined by slashes, and that row cannot be rebound.
  EXPECT_FALSE(Find(all, "Move")->rebindable);
  EXPECT_NE(Find(all, "Target Previous"), nullptr);
}

// Two inputs of the scene, each listing its bindings in declaration order.
struct CameraKeys : engine::Component, tarsk::kestrel::CustomInputOwner {
  CustomInput forward{"Camera Controls", "Cycle camera view forward.", "RightBracket"};
  CustomInput freeLook{"Camera Controls", "Free look mode.", "LeftShift"};
  // An axis is listed with a suffix, so "Mouse X" is expected as "Mouse X Axis" in the rows.
  CustomInput horizontal = CustomInput::ForAxis("Camera Controls", "Free look horizontal.", "Mouse X");
  // The order of insertion is the order of the rows within a group. The pointers are to this
  // component's own fields, so they must not be used after it is destroyed.
  void CollectCustomInputs(std::vector<CustomInput*>& out) override {
    out.insert(out.end(), {&forward, &freeLook, &horizontal});
  }
};
// Covers two groups from one component, so a group can be opened here and continued by another
// object. The integer given to fire stands for a mouse button and is listed as "Mouse 1".
struct EnterKeys : engine::Component, tarsk::kestrel::CustomInputOwner {
  CustomInput enterExit{"General Vehicle Controls", "Enter/Exit Vehicle", "F"};
  CustomInput fire{"Camera Controls", "Shoot.", 1};
  void CollectCustomInputs(std::vector<CustomInput*>& out) override { out.insert(out.end(), {&enterExit, &fire}); }
};

TEST(ControlsMenuTest, CustomInputRowsGoInSceneAndDeclarationOrderByGroup) {
  testing_support::TestContext ctx;
  ControlsMenuController* menu = nullptr;
  ctx.LoadScene([&](engine::Scene& scene) {
    engine::SceneObject& first = scene.CreateObject("Pilot");
    first.AddComponent<EnterKeys>();
    scene.CreateObject("Camera", &first.GetTransform()).AddComponent<CameraKeys>();
    // Carries the same two controls as Pilot but is inactive; the wanted list below has each of
    // them once.
    scene.CreateObject("Hidden").AddComponent<EnterKeys>().Owner().SetActive(false);
    menu = &scene.CreateObject("Menu").AddComponent<ControlsMenuController>();
  });
  ctx.StepFrames(1);
  using Row = ControlsMenuController::Row;
  auto rows = menu->Rows();
  std::vector<std::pair<std::string, std::string>> got;
  for (const Row& r : rows) got.emplace_back(r.group ? "[" + r.label + "]" : r.label, r.value);
  // Pilot comes before its child Camera, so Shoot. opens the Camera Controls group and Camera's
  // three inputs join under that same heading instead of starting a second one.
  std::vector<std::pair<std::string, std::string>> want = {
      {"[General Vehicle Controls]", ""},
      {"Enter/Exit Vehicle", "F"},
      {"[Camera Controls]", ""},
      {"Shoot.", "Mouse 1"},
      {"Cycle camera view forward.", "Right Bracket"},
      {"Free look mode.", "Left Shift"},
      {"Free look horizontal.", "Mouse X Axis"},
  };
  EXPECT_EQ(got, want);

  menu->specifyVisibleGroups = true;
  menu->visibleGroups = {"Camera Controls"};
  // The filter fields are set after the first build, so the rows are built again before they are
  // read.
  menu->Build();
  ASSERT_FALSE(menu->Rows().empty());
  EXPECT_EQ(menu->Rows().front().label, "Camera Controls");
  // One heading, Shoot. and Camera's three inputs make five; the General Vehicle Controls heading
  // and its row are gone.
  EXPECT_EQ(menu->Rows().size(), 5u);
}

TEST(ControlsMenuTest, GamepadArrivalHandsMenusToTheGamepadAndBack) {
  testing_support::TestContext ctx;
  kits::SimpleMenuManager* menu = nullptr;
  engine::SceneObject* navigation = nullptr;
  ctx.LoadScene([&](engine::Scene& scene) {
    engine::SceneObject& canvas = content::UiBuilder::MakeCanvas(scene, "Canvas");
    engine::SceneObject& panel = content::UiBuilder::Panel(canvas, "Menu", {0, 0, 600, 400}, content::UiBuilder::kPanel);
    menu = &panel.AddComponent<kits::SimpleMenuManager>();
    content::UiBuilder::MakeButton(panel, "First", "First", {0, 50, 200, 50});
    content::UiBuilder::MakeButton(panel, "Second", "Second", {0, -50, 200, 50});
    navigation = &scene.CreateObject("Navigation");
    navigation->AddComponent<InputSystemMenuController>().menus.push_back(menu);
  });
  engine::InputState& in = engine::InputState::Current();
  in.BeginFrame();
  ctx.StepFrames(1);
  EXPECT_EQ(engine::UiSystem::Current().Selected(), nullptr);
  EXPECT_TRUE(in.CursorVisible());

  // Each step opens an input frame, changes the pad's state and then steps the scene, so the
  // controller meets the change within that step.
  in.BeginFrame();
  in.SetGamepadConnected(true);
  ctx.StepFrames(1);
  ASSERT_NE(engine::UiSystem::Current().Selected(), nullptr);
  // Of the two buttons, the one created first and placed higher takes the selection.
  EXPECT_EQ(engine::UiSystem::Current().Selected()->Owner().Name(), "First");
  EXPECT_FALSE(in.CursorVisible());
  EXPECT_TRUE(menu->SelectFirstUIObject);

  in.BeginFrame();
  in.SetGamepadConnected(false);
  ctx.StepFrames(1);
  EXPECT_TRUE(in.CursorVisible());
  EXPECT_FALSE(menu->SelectFirstUIObject);

  // A menu hidden while the pad is in use gives the cursor back.
  in.BeginFrame();
  in.SetGamepadConnected(true);
  ctx.StepFrames(1);
  ASSERT_FALSE(in.CursorVisible());
  navigation->SetActive(false);
  // No frame is stepped after SetActive, so the cursor has to come back during the deactivation
  // itself.
  EXPECT_TRUE(in.CursorVisible());
  in.SetGamepadConnected(false);
}

// The settings' Controls button, a click on Jump's key and a press of K: the jump is on K
// from then on, in the list and in the file.
TEST(ControlsMenuTest, PanelRebindsAClickedControlAndSavesIt) {
  // Declared before the context so that it is destroyed after it; the folder still exists while
  // the context shuts down.
  store_tests::TempFolder folder;
  testing_support::TestContext ctx;
  engine::DeviceSettings settings;
  settings.dataFolder = folder.Path();
  // Installed before the scene loads, so the panel is built with the temporary folder as the
  // device's data folder.
  ctx.runtime().GetServices().Set(std::make_shared<engine::Device>(settings));
  content::ControlsMenuPanel* panel = nullptr;
  ctx.LoadScene([&](engine::Scene& scene) {
    engine::SceneObject& canvas = content::UiBuilder::MakeCanvas(scene, "Canvas");
    engine::SceneObject& settingsContent = content::UiBuilder::Group(canvas, "Content", {0, 0, 1000, 620});
    panel = &content::ControlsMenuPanel::Build(canvas, settingsContent);
  });
  engine::InputState& in = engine::InputState::Current();
  // Runs one frame, with the key held for just that frame when one is given. The press follows
  // BeginFrame and the release follows the step, so the scene sees the key down exactly once.
  auto frame = [&](const char* key = nullptr) {
    in.BeginFrame();
    if (key != nullptr) in.PressKey(key);
    ctx.StepFrames(1);
    if (key != nullptr) in.ReleaseKey(key);
  };
  frame();
  ASSERT_EQ(engine::UiSystem::Current().TryClickByName("ControlsButton"), engine::UiSystem::ClickResult::Clicked);
  frame();
  ASSERT_TRUE(panel->panel->IsActiveSelf());
  const auto& rows = panel->builder->Rows();
  int jump = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (!rows[i].group && rows[i].label == "Jump") jump = static_cast<int>(i);
  }
  // Stops the test while jump is still -1, before it is used as an index. Rows() and RowObjects()
  // run in parallel, so one index serves both.
  ASSERT_GE(jump, 0);
  // Paged to Jump's row: only that page's rows are shown.
  engine::SceneObject* row = panel->builder->RowObjects()[jump].Get();
  // Integer division gives the page: with ten rows to a page, row 23 would be on page 2. The loop
  // turns one page at a time, and a failed click on the next button ends the test instead of
  // looping forever.
  while (panel->Page() != jump / content::ControlsMenuPanel::kRowsPerPage) {
    EXPECT_FALSE(row->IsActiveSelf());
    ASSERT_EQ(engine::UiSystem::Current().TryClickByName("ControlsNextButton"), engine::UiSystem::ClickResult::Clicked);
    frame();
  }
  EXPECT_TRUE(row->IsActiveSelf());
  // Row 0 being hidden shows that Jump lies beyond the first page, so the paging above really took
  // place.
  EXPECT_FALSE(panel->builder->RowObjects()[0]->IsActiveSelf());
  engine::SceneObject* value = nullptr;
  for (engine::Transform* child : row->GetTransform().Children()) {
    // Value objects are named by row index, so row 7 would hold "ControlsValue7".
    if (child->Owner().Name() == "ControlsValue" + std::to_string(jump)) value = &child->Owner();
  }
  ASSERT_NE(value, nullptr);
  ASSERT_TRUE(engine::UiSystem::Current().Click(*value));
  frame();
  // The click only starts the wait for a key; the binding changes on the next press, which also
  // ends the wait.
  EXPECT_TRUE(panel->builder->Rebinding());
  EXPECT_EQ(value->GetComponentInChildren<engine::Text>()->GetText(), "Press a key");
  frame("K");
  EXPECT_FALSE(panel->builder->Rebinding());

  EXPECT_EQ(panel->builder->Rows()[jump].value, "K");
  // This asset is created after the rebind and still reports K, so the new key reaches assets
  // beyond the list that changed it.
  tarsk::kestrel::CharacterInputAsset character;
  EXPECT_EQ(character.CharacterControls.Jump->Bindings()[0].EffectivePath(), "<Keyboard>/k");
  EXPECT_TRUE(std::filesystem::exists(folder.File(kits::InputBindingOverrides::kFileName)));
  EXPECT_TRUE(ctx.Errors().empty());

  ASSERT_EQ(engine::UiSystem::Current().TryClickByName("ControlsResetButton"), engine::UiSystem::ClickResult::Clicked);
  frame();
  EXPECT_EQ(panel->builder->Rows()[jump].value, "Space");
  // The same asset object, made before the reset, now reads Space again, so existing assets follow
  // later changes too.
  EXPECT_EQ(character.CharacterControls.Jump->Bindings()[0].EffectivePath(), "<Keyboard>/space");
}

}  // namespace

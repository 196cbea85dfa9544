/*
 * Builds the loadout menu in code: a small hangar with a camera, the loadout data objects, and a
 * canvas with one group for choosing vehicles and another for choosing modules. Templates are
 * registered first, because lists and panels refer to their buttons and rows by template name. The
 * catalogue then goes to LoadoutManager, which the display manager, the UI controller and the info
 * panels all point to. Buttons call methods of LoadoutUIController, and that controller is handed
 * the objects it has to show, hide or fill. The camera rig comes near the end, since it needs the
 * finished camera, controller, manager and display.
 */
#include "content/LoadoutScene.h"

#include <string>

#include "content/LoadoutCameraRig.h"
#include "content/LoadoutCatalogue.h"
#include "content/MechTestArena.h"
#include "content/UiBuilder.h"
#include "content/models/ModelKit.h"
#include "engine/physics/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/loadout/ButtonController.h"
#include "game/loadout/ButtonsListController.h"
#include "game/loadout/GunWeaponInfoOverrideController.h"
#include "game/loadout/LoadoutDataManagerJSON.h"
#include "game/loadout/LoadoutDisplayManager.h"
#include "game/loadout/LoadoutItems.h"
#include "game/loadout/LoadoutManager.h"
#include "game/loadout/LoadoutModuleInfoController.h"
#include "game/loadout/LoadoutUIController.h"
#include "game/loadout/LoadoutVehicleInfoController.h"
#include "game/loadout/MissileWeaponInfoOverrideController.h"
#include "game/loadout/StatsInstance.h"
#include "game/vehicle_combat/pooling/PoolManager.h"

namespace content {

namespace k = tarsk::kestrel;
using B = UiBuilder;
using engine::SceneObject;
using engine::Vector4;

namespace {

// Lists and info panels find these templates by name, so RegisterMenuTemplates has to run before
// any of them is used.
constexpr const char* kListButton = "LoadoutListButton";
constexpr const char* kMountButton = "LoadoutMountButton";
constexpr const char* kStatRow = "LoadoutStatRow";
// ListButton and List both work from this size, so row spacing follows when the height changes.
constexpr float kButtonW = 260.0f, kButtonH = 52.0f;

// A list button: background, upper-case label, an icon and an "equipped" marker.
k::ButtonController& ListButton(SceneObject& root, bool withModuleLine) {
  // The root only carries the size; the clickable button is a child that covers it exactly.
  root.AddComponent<engine::RectTransform>().SetSizeDelta({kButtonW, kButtonH});
  engine::Button& button = B::MakeButton(root, "Button", "", {0, 0, kButtonW, kButtonH});
  auto& c = root.AddComponent<k::ButtonController>();
  c.button = &button;
  // MakeButton creates the "Label" child. The result of the lookup is used without a null check,
  // so the name has to stay the same in UiBuilder.
  auto* label = button.Owner().GetTransform().Find("Label")->Owner().GetComponent<engine::Text>();
  // A two-line button lifts its name; a one-line one moves it right, clear of the icon.
  label->Owner().GetComponent<engine::RectTransform>()->SetAnchoredPosition(
      withModuleLine ? engine::Vector2(0.0f, 10.0f) : engine::Vector2(18.0f, 0.0f));
  // Entry 0 is the name and entry 1, when present, the module line. The first colour of each entry
  // belongs to the same state as the first image colour below: dark text on the accent background,
  // light text on the plain button.
  c.buttonTexts.push_back({label, B::kTextDark, B::kTextLight, true});
  if (withModuleLine) {
    engine::Text& module = B::Label(button.Owner(), "Module", "", {0, -13, kButtonW - 16, 24}, 18.0f);
    c.buttonTexts.push_back({&module, B::kTextDark, B::kAccent, true});
  }
  // With a width of 260 the icon is centred at -104 and covers -122 to -86, which leaves 8 units
  // to the button's left edge at -130.
  SceneObject& icon = B::Icon(button.Owner(), "Icon", "", {-kButtonW / 2 + 26, 0, 36, 36});
  icon.SetActive(false);
  // White in both states leaves the sprite's own colours untinted.
  c.buttonIcons.push_back({icon.GetComponent<engine::Image>(), Vector4(1.0f), Vector4(1.0f)});
  c.buttonImages.push_back({button.Owner().GetComponent<engine::Image>(), B::kAccent, B::kButton, "", ""});
  // The marker is centred at 114, 16 units in from the right edge at 130.
  SceneObject& equipped = B::Block(button.Owner(), "Equipped", {kButtonW / 2 - 16, 0, 12, 12}, B::kTextLight);
  equipped.SetActive(false);
  c.deepSelectedActivatedObjects = {&equipped};
  return c;
}

void RegisterMenuTemplates(engine::ObjectTemplates& templates) {
  // The list button stands for all three templates, which are registered together, so building the
  // scene again does not register them twice.
  if (templates.Has(kListButton)) return;
  templates.Register(kListButton, [](SceneObject& root) { ListButton(root, false); });
  templates.Register(kMountButton, [](SceneObject& root) { ListButton(root, true); });
  templates.Register(kStatRow, [](SceneObject& root) {
    root.AddComponent<engine::RectTransform>().SetSizeDelta({380.0f, 34.0f});
    auto& row = root.AddComponent<k::StatsInstance>();
    // In a row reaching from -190 to 190 the label covers -185 to 5 and the value 10 to 190, so
    // the two never overlap.
    row.labelText = &B::Label(root, "Label", "", {-90, 0, 190, 34}, 20.0f, B::kAccent);
    row.valueText = &B::Label(root, "Value", "", {100, 0, 180, 34}, 20.0f);
    // A thin bar along the row's lower edge, under both texts.
    row.fillBar = &B::Block(root, "Bar", {0, -16, 380, 4}, B::kAccent);
  });
}

// Makes a list that creates its buttons from the named template. The box is the space set aside
// for it; maxVisible is chosen by the caller to fit that height.
k::ButtonsListController& List(SceneObject& parent, const std::string& name, B::Box box, const char* buttonTemplate,
                               int maxVisible) {
  SceneObject& group = B::Group(parent, name, box);
  auto& list = group.AddComponent<k::ButtonsListController>();
  list.buttonTemplate = {buttonTemplate};
  // The parent sits where the first button goes, its top level with the box's top: for a height of
  // 420 that is 210 - 26 = 184.
  SceneObject& buttons = B::Group(group, name + "Buttons", {0, box.h / 2 - kButtonH / 2, kButtonW, kButtonH});
  list.buttonsParent = &buttons;
  // Negative because y points up and rows go down. One step is 52 + 8 = 60, so six buttons take 5
  // * 60 + 52 = 352 of the 420 units.
  list.buttonSpacing = {0.0f, -(kButtonH + 8.0f)};
  list.maxVisibleButtons = maxVisible;
  return list;
}

// An information panel with a label, a description and a column of statistic rows.
template <typename Panel>
Panel& InfoPanel(SceneObject& parent, const std::string& name, B::Box box, k::LoadoutManager& manager) {
  SceneObject& root = B::Panel(parent, name, box, B::kPanel);
  auto& panel = root.AddComponent<Panel>();
  // The handle is the object that carries the controller, so hiding the panel switches off the
  // controller's own object too.
  panel.UIHandle = &root;
  panel.loadoutManager = &manager;
  // Positions are measured down from the top edge. For a height of 300 the label lands at 120, the
  // description at 70 and the first statistic row at 10.
  panel.labelText = &B::Label(root, "Label", "", {0, box.h / 2 - 30, box.w - 20, 40}, 28.0f, B::kAccent);
  panel.descriptionText = &B::Label(root, "Description", "", {0, box.h / 2 - 80, box.w - 20, 50}, 18.0f);
  panel.statsInstanceTemplate = {kStatRow};
  // The group has the size of one kStatRow, 380 by 34, and marks where the column starts.
  panel.statsInstanceParent = &B::Group(root, "Stats", {0, box.h / 2 - 140, 380, 34});
  return panel;
}

// Fixes the target type, so a button can be tied only to a parameterless method of
// LoadoutUIController. Callers keep the result's owner when the controller has to show or hide the
// button.
engine::Button& Action(SceneObject& parent, const std::string& name, const std::string& label, B::Box box,
                       k::LoadoutUIController& ui, void (k::LoadoutUIController::*method)()) {
  return B::Bound(parent, name, label, box, ui, method);
}

}  // namespace

// Needs a current Runtime, whose template registry and scene list are both used.
void LoadoutScene::Build(engine::Scene& scene) {
  engine::Runtime& runtime = engine::Runtime::Current();
  LoadoutCatalogue::RegisterTemplates(runtime.Templates());
  RegisterMenuTemplates(runtime.Templates());

  // A hangar floor under a grey sky behind the menu.
  SceneObject& world = scene.CreateObject("Hangar");
  world.AddComponent<engine::Light>(engine::Light::Type::Directional);
  world.GetTransform().SetLocalEulerAngles({50.0f, -30.0f, 0.0f});
  SceneObject& floor = scene.CreateObject("Floor");
  ModelKit::Part(floor, "Deck", engine::PrimitiveMesh::Plane, {0, 0, 0}, {40, 1, 40},
                 Vector4(0.3f, 0.32f, 0.36f, 1.0f));
  SceneObject& cam = scene.CreateObject("LoadoutCamera");
  // A starting pose; the camera is handed to LoadoutCameraRig near the end of Build.
  cam.GetTransform().SetLocalPosition({0.0f, 4.5f, -13.0f});
  cam.GetTransform().SetLocalEulerAngles({10.0f, 0.0f, 0.0f});
  auto& camera = cam.AddComponent<engine::Camera>();
  camera.backgroundColor = Vector4(0.12f, 0.14f, 0.2f, 1.0f);

  // The loadout itself: catalogue, file and manager.
  SceneObject& logic = scene.CreateObject("Loadout");
  logic.AddComponent<tarsk::pooling::PoolManager>();  // the missile rack's shell is looked up through it
  auto& file = logic.AddComponent<k::LoadoutDataManagerJSON>();
  auto& items = scene.CreateObject("LoadoutItems", &logic.GetTransform()).AddComponent<k::LoadoutItems>();
  // Filled before the manager is given the catalogue, so the manager never points at an empty one.
  LoadoutCatalogue::Fill(items);
  auto& manager = logic.AddComponent<k::LoadoutManager>();
  manager.startingItems = &items;
  manager.loadoutDataManager = &file;
  // The vehicle being fitted stands in the middle of the hangar, facing the camera.
  SceneObject& stand = scene.CreateObject("VehicleHolder");
  // A half turn of 180 degrees brings the vehicle round to the camera on the negative z side; the
  // further 20 show it at a slant.
  stand.GetTransform().SetLocalEulerAngles({0.0f, 200.0f, 0.0f});
  auto& display = logic.AddComponent<k::LoadoutDisplayManager>();
  display.loadoutManager = &manager;
  display.vehicleHolder = &stand;

  SceneObject& canvas = B::MakeCanvas(scene, "LoadoutCanvas");
  canvas.SetLayer(engine::Layers::NameToLayer("UI"));  // a drag that starts on the menu does not turn the view
  auto& ui = canvas.AddComponent<k::LoadoutUIController>();
  ui.loadoutManager = &manager;
  ui.mainMenuSceneName = "MainMenu";  // the game's own menu
  ui.slotIconSpriteIndex = 0;
  // Until the mission scene exists the mech test arena stands in for it.
  ui.missionSceneName = runtime.Scenes().IndexOf(kMissionName) >= 0 ? kMissionName : MechTestArena::kName;
  B::Label(canvas, "Title", "MECH LOADOUT", {0, 320, 600, 60}, 40.0f, B::kAccent);

  // Vehicle selection: the slots, the chosen vehicle and what can be done with it.
  SceneObject& vehicles = B::Group(canvas, "VehicleSelection", {0, 0, B::kWidth, B::kHeight});
  // The vehicle and module groups both cover the whole canvas, so the controller gets a handle to
  // each and shows one mode at a time.
  ui.vehicleSelectionModeUIHandle = &vehicles;
  SceneObject& slots = B::Group(vehicles, "SlotSelection", {-480, 20, 280, 480});
  ui.slotSelectionUIHandle = &slots;
  B::Label(slots, "SlotsTitle", "SLOTS", {0, 220, 260, 36}, 26.0f);
  // Six rows need 352 units and fit the list's 420 without scrolling.
  ui.slotButtonsListController = &List(slots, "SlotList", {0, -30, 280, 420}, kListButton, 6);
  auto& vehicleInfo = InfoPanel<k::LoadoutVehicleInfoController>(vehicles, "VehicleInfo", {400, 60, 420, 300}, manager);
  ui.vehicleInfoUIHandle = &vehicleInfo.Owner();
  ui.selectPreviousVehicleButton = &Action(vehicles, "PreviousVehicle", "<", {-160, -200, 80, 60}, ui,
                                           &k::LoadoutUIController::SelectPreviousVehicle)
                                        .Owner();
  ui.selectNextVehicleButton =
      &Action(vehicles, "NextVehicle", ">", {160, -200, 80, 60}, ui, &k::LoadoutUIController::SelectNextVehicle)
           .Owner();
  // EQUIP and MODULES occupy the same rectangle, so they must not be shown together. The
  // controller holds both objects to switch between them.
  ui.equipVehicleButton =
      &Action(vehicles, "EquipVehicle", "EQUIP", {0, -200, 200, 60}, ui, &k::LoadoutUIController::EquipVehicle).Owner();
  ui.goToLoadoutButton =
      &Action(vehicles, "GoToLoadout", "MODULES", {0, -200, 200, 60}, ui, &k::LoadoutUIController::EnterModuleSelection)
           .Owner();
  // No handle is kept for this button, so it comes and goes with the vehicle group.
  Action(vehicles, "ClearSlot", "CLEAR SLOT", {400, -130, 220, 56}, ui, &k::LoadoutUIController::ClearSelectedSlot);

  // Module selection: the vehicle's mounts, the modules for the chosen one and its statistics.
  SceneObject& modules = B::Group(canvas, "ModuleSelection", {0, 0, B::kWidth, B::kHeight});
  ui.moduleSelectionModeUIHandle = &modules;
  SceneObject& mounts = B::Group(modules, "MountOptions", {-480, 20, 280, 480});
  ui.moduleMountOptionsUIHandle = &mounts;
  B::Label(mounts, "MountsTitle", "MOUNTS", {0, 220, 260, 36}, 26.0f);
  // Mount buttons use the two-line template, with room for a module's name under the mount's.
  ui.moduleMountButtonsListController = &List(mounts, "MountList", {0, -30, 280, 420}, kMountButton, 6);
  SceneObject& options = B::Group(modules, "ModuleOptions", {-190, 20, 280, 480});
  ui.moduleOptionsUIHandle = &options;
  B::Label(options, "ModulesTitle", "MODULES", {0, 220, 260, 36}, 26.0f);
  // Of the three lists this is the one with scroll buttons, so it can hold more modules than the
  // five it shows.
  auto& moduleList = List(options, "ModuleList", {0, -30, 280, 420}, kListButton, 5);
  ui.moduleButtonsListController = &moduleList;
  moduleList.scrollUpButton =
      &B::Bound(options, "ScrollUp", "UP", {-70, -230, 120, 44}, moduleList, &k::ButtonsListController::ScrollUp)
           .Owner();
  moduleList.scrollDownButton =
      &B::Bound(options, "ScrollDown", "DOWN", {70, -230, 120, 44}, moduleList, &k::ButtonsListController::ScrollDown)
           .Owner();
  auto& moduleInfo = InfoPanel<k::LoadoutModuleInfoController>(modules, "ModuleInfo", {400, 60, 420, 300}, manager);
  ui.moduleInfoUIHandle = &moduleInfo.Owner();
  // Both override controllers sit on the info panel's own object and get the same setting through
  // their base class. The list type is written out because the two pointers have different types
  // and could not be deduced as one.
  for (k::WeaponInfoOverrideController* o : std::initializer_list<k::WeaponInfoOverrideController*>{
           &moduleInfo.Owner().AddComponent<k::GunWeaponInfoOverrideController>(),
           &moduleInfo.Owner().AddComponent<k::MissileWeaponInfoOverrideController>()}) {
    o->damageStatsHealthTypes = {{nullptr, "Armor"}};
  }
  ui.equipModuleButton =
      &Action(modules, "EquipModule", "EQUIP", {400, -130, 200, 56}, ui, &k::LoadoutUIController::EquipModule).Owner();
  Action(modules, "ClearMount", "CLEAR MOUNT", {400, -200, 220, 56}, ui,
         &k::LoadoutUIController::ClearSelectedModuleMount);
  // The way back from module selection, the counterpart of the MODULES button in the vehicle
  // group.
  Action(modules, "Back", "BACK", {-480, -290, 200, 56}, ui, &k::LoadoutUIController::EnterVehicleSelection);

  // Always there: leave for the menu or the mission.
  Action(canvas, "MainMenu", "MAIN MENU", {-520, 320, 200, 50}, ui, &k::LoadoutUIController::MainMenu);
  // Parented to the canvas and not to a mode group, so switching modes does not hide it.
  Action(canvas, "StartMission", "START MISSION", {500, -290, 260, 64}, ui, &k::LoadoutUIController::StartMission);

  LoadoutCameraRig::Build(scene, camera, ui, manager, display);

  // Created after the menu's other canvas children, which it has to cover.
  B::Modal notice = B::HiddenModal(canvas, "SaveFailed", "LOADOUT NOT SAVED",
                                   "Your loadout could not be saved, so the mission did not start. Try again.");
  ui.saveFailedUIHandle = &notice.root;
  // The button lives in the notice's box, while the controller is given the root, so closing hides
  // the box and its backing together.
  Action(notice.box, "SaveFailedOk", "OK", {0, -110, 200, 56}, ui, &k::LoadoutUIController::CloseSaveFailedNotice);
}

}  // namespace content

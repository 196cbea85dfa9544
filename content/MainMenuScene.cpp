/*
 * Builds the main menu scene in code: the controllers, a 3D garage and a canvas of full-size
 * screens. MainMenuManager is given the screens, texts and buttons it drives, and PlayerSelection
 * the robots, aircraft and parachutes with their prices; the buttons call back into these two. The
 * screens after the main panel are built switched off, so the menu opens on the main panel.
 * Several lists are read by position, such as mode highlights, level buttons and garage models, so
 * the order in which they are filled is part of their meaning. The popups come last because they
 * attach to the finished canvas and menu.
 */
#include "content/MainMenuScene.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "content/AchievementsPanel.h"
#include "content/DailyRewardPopup.h"
#include "content/HighwayAchievements.h"
#include "content/MenuPopups.h"
#include "content/StoreSettings.h"
#include "content/UiBuilder.h"
#include "content/models/AircraftModel.h"
#include "content/templates/PlayerForms.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiIconShape.h"
#include "engine/ui/UiPanel.h"
#include "game/services/BannerInverted.h"
#include "game/shell/AchievementsAndVCHandler.h"
#include "game/shell/DataController.h"
#include "game/shell/LoadingSlider.h"
#include "game/shell/MainMenuManager.h"
#include "game/shell/ModesProgressManager.h"
#include "game/shell/PlayerSelection.h"
#include "game/shell/StoreRobotHandler.h"

namespace content {

namespace {

using B = UiBuilder;
using Menu = game::MainMenuManager;
using Sel = game::PlayerSelection;
using engine::Handle;
using engine::SceneObject;
using engine::Vector3;
using engine::Vector4;

// The aircraft the sky dive flies, scaled down to the stage.
SceneObject& Aircraft(SceneObject& stage, int index) {
  SceneObject& root = AircraftModel::Build(stage, "Aircraft" + std::to_string(index), index,
                                           ModelPalette::Of(AircraftModel::Paint(index)));
  // One scale per aircraft kind, in index order. A new kind needs its own number here: a missing
  // one would be filled with zero and the model would shrink to nothing.
  const float fit[AircraftModel::kKinds] = {0.3f, 0.16f, 0.36f, 0.4f, 0.4f};
  root.GetTransform().SetLocalScale(Vector3(fit[index % AircraftModel::kKinds]));
  // Thirty degrees short of the half turn the robots get, so the aircraft stands at an angle.
  root.GetTransform().SetLocalEulerAngles({0.0f, 150.0f, 0.0f});
  return root;
}

// Places the root at the stage's origin, like the other garage models, so the parachutes share one
// spot and must be shown one at a time.
SceneObject& Parachute(SceneObject& stage, const std::string& name, const Vector4& colour) {
  SceneObject& root = stage.GetScene().CreateObject(name, &stage.GetTransform());
  using M = engine::PrimitiveMesh;
  PlayerForms::Part(root, "Canopy", M::Sphere, {0, 1.2f, 0}, {3.0f, 1.0f, 1.6f}, colour);
  // The two lines mirror each other about x = 0, between the canopy above and the pack below.
  PlayerForms::Part(root, "LineLeft", M::Cylinder, {-0.9f, 0.3f, 0}, {0.04f, 0.9f, 0.04f}, B::kTextLight);
  PlayerForms::Part(root, "LineRight", M::Cylinder, {0.9f, 0.3f, 0}, {0.04f, 0.9f, 0.04f}, B::kTextLight);
  PlayerForms::Part(root, "Pack", M::Box, {0, -0.6f, 0}, {0.5f, 0.5f, 0.3f}, Vector4(0.3f, 0.25f, 0.2f, 1.0f));
  return root;
}

// The robot view: the camera sways a little in front of the robot stage.
std::shared_ptr<engine::AnimatorController> RobotViewController() {
  // An eight-second loop. The last key of both curves repeats the first, so the view does not jump
  // when the loop starts again.
  auto clip = engine::AnimationClip::Make("RobotView", 8.0f, true);
  engine::TransformCurve position;
  position.property = engine::TransformCurve::Property::LocalPosition;
  position.keys = {{0.0f, {-0.4f, 1.7f, -6.0f}}, {4.0f, {0.4f, 1.7f, -6.0f}}, {8.0f, {-0.4f, 1.7f, -6.0f}}};
  engine::TransformCurve angles;
  angles.property = engine::TransformCurve::Property::LocalEulerAngles;
  // The yaw works against the sideways move to keep the stage centred. At x = -0.4 the camera
  // turns 4 degrees to the right, which over the 6 units to the stage shifts the aim by about 0.42
  // and cancels the offset.
  angles.keys = {{0.0f, {6.0f, 4.0f, 0.0f}}, {4.0f, {6.0f, -4.0f, 0.0f}}, {8.0f, {6.0f, 4.0f, 0.0f}}};
  clip->curves = {position, angles};
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->states.push_back({"RobotView", clip, 1.0f});
  return controller;
}

// A balance pair (coins, diamonds) in the top-right corner of a screen.
struct Balances {
  // These point at labels that belong to the scene; the struct owns nothing.
  engine::Text* coins;
  engine::Text* diamonds;
};

// The prefix keeps object names distinct between screens. The texts start at "0" and are returned
// so the caller can give them to the controller that updates them. The height is relative to the
// parent: 320 is near the top of a full screen, while a bar that is itself at the top passes 0.
Balances BalanceBar(SceneObject& screen, const std::string& prefix, float y = 320.0f) {
  SceneObject& bar = B::Group(screen, prefix + "Balances", {440, y, 380, 50});
  B::Icon(bar, "CoinIcon", engine::UiIconShape::kCoin, {-160, 0, 38, 38});
  engine::Text& coins = B::Label(bar, prefix + "Coins", "0", {-80, 0, 120, 44}, 28.0f);
  B::Icon(bar, "DiamondIcon", engine::UiIconShape::kGem, {20, 0, 38, 38});
  engine::Text& diamonds = B::Label(bar, prefix + "Diamonds", "0", {100, 0, 120, 44}, 28.0f);
  return {&coins, &diamonds};
}

// The garage's aircraft and parachute sections share a layout: heading, browse arrows, a price,
// Buy and a video offer. Next and Back differ and are added by the caller.
struct ShopSection {
  // The parent of the whole section; hiding it hides the other parts listed here.
  SceneObject* ui;
  // The price's background panel. The price text is its child, so hiding the panel hides both.
  SceneObject* priceBg;
  engine::Text* price;
  SceneObject* buy;
  SceneObject* video;
};

// The method pointers are what tie the shared layout to one kind of item: the aircraft and
// parachute sections differ in names, texts and the PlayerSelection methods passed in. The kind
// prefixes the button names, so the two sections' buttons can be told apart.
ShopSection MakeShopSection(SceneObject& parent, const std::string& kind, const std::string& heading,
                            game::PlayerSelection& selection, void (Sel::*prev)(),
                            void (Sel::*next)(), void (Sel::*buy)(),
                            const std::string& videoLabel, void (Sel::*video)()) {
  SceneObject& ui = B::Group(parent, kind + "Section", {0, 0, B::kWidth, B::kHeight});
  B::Label(ui, "Heading", heading, {-400, 320, 420, 50}, 34.0f);
  B::Bound(ui, kind + "LeftButton", "<", {-420, 0, 90, 120}, selection, prev);
  B::Bound(ui, kind + "RightButton", ">", {420, 0, 90, 120}, selection, next);
  SceneObject& priceBg = B::Panel(ui, kind + "Price", {0, -230, 300, 50}, Vector4(0, 0, 0, 0.5f));
  engine::Text& price = B::Label(priceBg, "Coins", "", {0, 0, 280, 40}, 26.0f, B::kAccent);
  // Buy covers x from -280 to -20 and the video button 10 to 290, so both can be shown side by
  // side. Their objects are returned so that PlayerSelection can also hide them one by one.
  SceneObject& buyButton = B::Bound(ui, kind + "BuyButton", "Buy", {-150, -300, 260, 70}, selection, buy).Owner();
  SceneObject& videoButton =
      B::Bound(ui, kind + "VideoButton", videoLabel, {150, -300, 280, 70}, selection, video).Owner();
  return {&ui, &priceBg, &price, &buyButton, &videoButton};
}

}  // namespace

// The order matters: controllers come first so that buttons have something to call, then the
// garage, whose stages the selection sections refer to, then the UI.
void MainMenuScene::Build(engine::Scene& scene) {
  // ---------------------------------------------------------------- controllers
  SceneObject& controllers = scene.CreateObject("MenuControllers");
  auto& menu = scene.CreateObject("MainMenuManager", &controllers.GetTransform()).AddComponent<game::MainMenuManager>();
  scene.CreateObject("DataController").AddComponent<game::DataController>();
  scene.CreateObject("AchievementsAndVCHandler", &controllers.GetTransform())
      .AddComponent<game::AchievementsAndVCHandler>();
  auto& selection =
      scene.CreateObject("PlayerSelection", &controllers.GetTransform()).AddComponent<game::PlayerSelection>();
  // The store links and package name come from StoreSettings, so they are changed there and not
  // here.
  menu.storeAppDetailsUrl = StoreSettings::kAppDetailsUrl;
  menu.appPackageId = StoreSettings::kPackageId;
  menu.moreGamesUrl = StoreSettings::kPublisherUrl;
  menu.survivalModePrice = 1500;
  menu.missionModePrice = 25;
  menu.levelDescriptions = {"Clear the streets of enemy robots before they take the city.",
                            "Enemy robots hold the downtown blocks. Drop in and take them out.",
                            "Hunt down every rogue machine. Transform when the fight calls for it."};

  // ---------------------------------------------------------------- 3D garage
  SceneObject& world = scene.CreateObject("GarageWorld");
  SceneObject& sun = scene.CreateObject("Sun", &world.GetTransform());
  sun.AddComponent<engine::Light>(engine::Light::Type::Directional);
  sun.GetTransform().SetLocalEulerAngles({50, -30, 0});
  PlayerForms::Part(world, "Floor", engine::PrimitiveMesh::Plane, {4, 0, 0}, {30, 1, 16}, Vector4(0.3f, 0.32f, 0.36f, 1.0f));

  SceneObject& cam = scene.CreateObject("SelectionCam", &world.GetTransform());
  // The middle of the sway. The RobotView clip drives this same local position and these angles,
  // so the values set here hold only while the animator is not playing.
  cam.GetTransform().SetLocalPosition({0.0f, 1.7f, -6.0f});
  cam.GetTransform().SetLocalEulerAngles({6.0f, 0.0f, 0.0f});
  cam.AddComponent<engine::Camera>().backgroundColor = Vector4(0.12f, 0.14f, 0.2f, 1.0f);
  cam.AddComponent<engine::Animator>().SetController(RobotViewController());
  // The view for the stage at x = 8, where aircraft and parachutes both stand. One camera point
  // serves both, because only one of the two stages is meant to be visible.
  SceneObject& camPoint = scene.CreateObject("CarCustomizeCamPoint", &world.GetTransform());
  camPoint.GetTransform().SetLocalPosition({8.0f, 2.4f, -6.5f});
  camPoint.GetTransform().SetLocalEulerAngles({8.0f, 0.0f, 0.0f});

  // The garage, shown with the selection screens: robots in front, aircraft and parachutes on
  // the stage to the right.
  SceneObject& garage = scene.CreateObject("Garage", &world.GetTransform());
  garage.AddComponent<engine::UiPanel>();
  SceneObject& robotStage = scene.CreateObject("RobotStage", &garage.GetTransform());
  const Vector4 robotColours[] = {{0.8f, 0.2f, 0.2f, 1}, {0.2f, 0.45f, 0.9f, 1}, {0.2f, 0.7f, 0.3f, 1},
                                  {0.85f, 0.75f, 0.2f, 1}};
  // The four robots stand on the same spot, so just the first is left active.
  for (int i = 0; i < 4; ++i) {
    // The model that plays, so the garage shows the robot the player gets.
    SceneObject& robot = PlayerForms::RobotModel(robotStage, "Robot" + std::to_string(i), i, robotColours[i]);
    robot.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});  // facing the garage camera
    // The position in this list is the robot's number and has to agree with the two robot price
    // lists below, which have four entries each.
    selection.robotMats.emplace_back(&robot);
    robot.SetActive(i == 0);
  }
  // The first model wears the colours of the selected robot.
  auto& dresser = selection.robotMats[0]->AddComponent<game::StoreRobotHandler>();
  // Relies on the robot model having a "Body" child with a mesh renderer; the lookup is not
  // checked for null.
  dresser.body = selection.robotMats[0]->GetTransform().Find("Body")->Owner().GetComponent<engine::MeshRenderer>();
  // Two colours, for robots 1 and 2, the ones the hint in the robot section calls playable.
  dresser.mat = {PlayerForms::Colour("RobotRed", robotColours[0]), PlayerForms::Colour("RobotBlue", robotColours[1])};

  SceneObject& aircraftStage = scene.CreateObject("AircraftStage", &garage.GetTransform());
  // Eight units to the right of the robots, which keeps the stage in line with
  // CarCustomizeCamPoint.
  aircraftStage.GetTransform().SetLocalPosition({8.0f, 1.8f, 0.0f});
  // Makes one model per aircraft kind, so aircraftPrices below needs as many entries as there are
  // kinds.
  for (int i = 0; i < AircraftModel::kKinds; ++i) {
    SceneObject& a = Aircraft(aircraftStage, i);
    selection.aircrafts.emplace_back(&a);
    a.SetActive(i == 0);
  }
  // Aircraft and parachute stages start off while the robot stage stays on, so switching on the
  // garage shows the robots first.
  aircraftStage.SetActive(false);
  SceneObject& parachuteStage = scene.CreateObject("ParachuteStage", &garage.GetTransform());
  parachuteStage.GetTransform().SetLocalPosition({8.0f, 1.6f, 0.0f});
  // The object names are part of the video-count keys: keep them stable.
  const char* parachuteNames[] = {"ParachuteClassic", "ParachuteStriped", "ParachuteNight"};
  const Vector4 parachuteColours[] = {{0.9f, 0.3f, 0.3f, 1}, {0.95f, 0.8f, 0.2f, 1}, {0.3f, 0.25f, 0.5f, 1}};
  for (int i = 0; i < 3; ++i) {
    // Names and colours are paired by index, and so are the parachute's price and video count
    // below.
    SceneObject& p = Parachute(parachuteStage, parachuteNames[i], parachuteColours[i]);
    selection.parachutes.emplace_back(&p);
    p.SetActive(i == 0);
  }
  parachuteStage.SetActive(false);
  // Hides the whole garage without changing its children's own flags, so the choice of stage and
  // models is still there when it is shown.
  garage.SetActive(false);

  // The first entry is zero in each of these price lists: the first robot, aircraft and parachute
  // cost nothing.
  selection.playerPrices = {0, 2000, 5000, 8000};
  // The video-coin prices run parallel to the coin prices: the second robot is listed at 2000
  // coins and 40 video coins.
  selection.playerPricesVC = {0, 40, 80, 120};
  selection.aircraftPrices = {0, 1500, 3000, 4500, 6000};
  selection.parachutePrices = {0, 1000, 2500};
  // Videos to watch for each parachute, in the order of the parachutes list: none for the first,
  // two for the second, three for the third.
  selection.parachutesvideos = {0, 2, 3};
  selection.selectionCam = &cam;
  selection.carCustomizeCamPoint = &camPoint;

  // ---------------------------------------------------------------- UI
  SceneObject& canvas = B::MakeCanvas(scene, "MenuCanvas");

  // Main panel.
  SceneObject& mainMenu = B::FullPanel(canvas, "MainMenu", B::kBackdrop);
  B::Label(mainMenu, "Title", "IRONFOLD", {-260, 200, 700, 110}, 92.0f, B::kAccent);
  B::Label(mainMenu, "Tagline", "Transform. Fight. Take back the city.", {-260, 120, 700, 40}, 28.0f);
  Balances mainBalances = BalanceBar(mainMenu, "MainMenu");
  engine::Text& mainVc = B::Label(mainMenu, "MainMenuVC", "0", {540, 270, 160, 40}, 24.0f);
  B::Label(mainMenu, "MainMenuVCLabel", "Video coins", {380, 270, 180, 40}, 22.0f);
  // The handler is told by a text argument which button was pressed. It is passed as a real
  // std::string and not as a character pointer, so keep the type if the text changes.
  B::MakeButton(mainMenu, "PlayButton", "PLAY", {-260, 0, 360, 100}, B::kAccent, 40.0f)
      .AddBinding(menu, &Menu::onMainButtonClicked, std::string("Play"));
  B::Bound(mainMenu, "ShopButton", "Shop", {-260, -110, 360, 70}, menu, &Menu::ShopBtn);
  B::Bound(mainMenu, "VCButton", "Video coins", {-260, -190, 360, 70}, menu, &Menu::OpenVCScreen);
  // The side buttons stay together as one column on any window.
  SceneObject& side = B::Group(mainMenu, "SideButtons", {300, -185, 260, 214});
  B::Bound(side, "RateUsButton", "Rate us", {0, 75, 260, 64}, menu, &Menu::Rateus);
  B::Bound(side, "MoreGamesButton", "More games", {0, 0, 260, 64}, menu, &Menu::MoreGames);
  B::Bound(side, "ExitButton", "Exit", {0, -75, 260, 64}, menu, &Menu::ExitButton);
  menu.MainMenu = &mainMenu;
  menu.bannerImage = &B::BannerStrip(scene, {&canvas});
  // The screens of the menu show the adaptive banner in its strip and no rectangle, which
  // would cover their buttons.
  mainMenu.AddComponent<game::BannerInverted>();
  // Each screen has its own pair of balance texts, and the menu has a separate field for each, so
  // a new screen with a balance needs a new field as well.
  menu.cashTextMainMenu = mainBalances.coins;
  menu.diamondsTextMainMenu = mainBalances.diamonds;
  // The video-coin balance is a list instead: the main menu, the garage and the video coins screen
  // each append a label, and all of them have to show the same number.
  menu.VCText.emplace_back(&mainVc);

  // Mode selection.
  SceneObject& modes = B::FullPanel(canvas, "ModeSelection", B::kBackdrop);
  B::Label(modes, "Heading", "Choose a mode", {-200, 300, 700, 60}, 44.0f);
  Balances modeBalances = BalanceBar(modes, "Mode");
  menu.cashText = modeBalances.coins;
  menu.diamondsText = modeBalances.diamonds;
  // The position in this array is the mode number passed to onSelectMode, so reordering the names
  // would make a card start another mode.
  const char* modeNames[] = {"Robot Wars", "Survival", "Highway", "Gun War", "Winter"};
  // The cards are one row that stays evenly spaced whatever the window's shape.
  SceneObject& modeCards = B::Group(modes, "ModeCards", {0, 40, 1200, 260});
  // Card centres are 240 apart, from -480 through 0 to 480. Buttons 210 wide leave gaps of 30, and
  // the outer frames end at 592, inside the group's 600.
  for (int i = 0; i < 5; ++i) {
    const float x = -480.0f + 240.0f * static_cast<float>(i);
    // The highlight sits behind its button as a frame.
    SceneObject& highlight = B::Block(modeCards, "ModeHighlight" + std::to_string(i), {x, 20, 224, 244}, B::kAccent);
    highlight.SetActive(false);
    // The index in this list is the mode number, so each card adds exactly one highlight, in card
    // order.
    menu.modeHighligters.emplace_back(&highlight);
    B::BoundInt(modeCards, "ModeButton" + std::to_string(i), modeNames[i], {x, 20, 210, 230}, menu,
                &Menu::onSelectMode, i);
  }
  // Progress of the two modes with level progress.
  for (int i : {0, 3}) {
    // Repeats the card formula so the progress box lands on its card: mode 3 gives -480 + 720 =
    // 240.
    const float x = -480.0f + 240.0f * static_cast<float>(i);
    SceneObject& box = B::Group(modeCards, std::string("Progress") + modeNames[i], {x, -50, 190, 60});
    engine::Text& pct = B::Label(box, "Percent", "0%", {0, 14, 190, 30}, 22.0f);
    engine::Slider& bar = B::Bar(box, "Bar", {0, -14, 170, 12}, 100.0f);
    auto& progress = box.AddComponent<game::ModesProgressManager>();
    progress.progressPercentageText = &pct;
    progress.progressSlider = &bar;
    // Exactly one of the two flags is true for each box: mode 0 reads Robot Wars progress and mode
    // 3 Gun War progress.
    progress.isRobotWarMode = i == 0;
    progress.isGunShootingMode = i == 3;
    // The same constant sets the number of level buttons below, so the percentage and the level
    // list agree on how many levels there are.
    progress.totalLevels = kCareerLevels;
  }
  SceneObject& selectModeBtn =
      B::Bound(modes, "SelectModeButton", "Select", {380, -250, 300, 80}, menu, &Menu::SelectMode).Owner();
  // Starts hidden because no mode is chosen yet; the menu holds the object so it can be shown.
  selectModeBtn.SetActive(false);
  menu.selectModeBtn = &selectModeBtn;
  B::Bound(modes, "ModeBackButton", "Back", {-480, -250, 200, 70}, menu, &Menu::ModeBack);
  // Neither unlock button gets an action here; both are passed to MenuPopups::Build at the end.
  engine::Button& unlockSurvival = B::MakeButton(modes, "UnlockSurvivalButton", "Unlock Survival",
                                                 {-130, -170, 260, 56}, B::kPanel, 22.0f);
  engine::Button& unlockGunWar =
      B::MakeButton(modes, "UnlockGunWarButton", "Unlock Gun War", {150, -170, 260, 56}, B::kPanel, 22.0f);
  // Mode 5 is the mech battle: coming back from it, the menu highlights its button.
  SceneObject& mechHighlight = B::Block(modes, "ModeHighlight5", {10, -250, 314, 84}, B::kAccent);
  mechHighlight.SetActive(false);
  // The sixth entry, so its index is 5. It must come after the five cards' highlights, with
  // nothing else added in between.
  menu.modeHighligters.emplace_back(&mechHighlight);
  // Starts from its own handler and passes by the select-then-confirm steps that the five cards
  // use.
  B::Bound(modes, "MechBattleButton", "Mech Battle", {10, -250, 300, 70}, menu, &Menu::PlayMechBattle);
  modes.AddComponent<game::BannerInverted>();
  modes.SetActive(false);
  menu.ModeSelection = &modes;

  // Level selection.
  SceneObject& levels = B::FullPanel(canvas, "LevelPanel", B::kBackdrop);
  B::Label(levels, "Heading", "Choose a level", {-200, 300, 700, 60}, 44.0f);
  Balances levelBalances = BalanceBar(levels, "Level");
  menu.cashearnedLevelTxt = levelBalances.coins;
  menu.diamondEarnedLevelTxt = levelBalances.diamonds;
  SceneObject& levelCards = B::Group(levels, "LevelCards", {0, 70, 1200, 300});
  // Five buttons to a row: for i = 7 the column is 2, so x is 0, y is -80 and the button reads
  // "Level 8". Indices from 5 up share the second row, so more than ten levels would need another
  // row.
  for (int i = 0; i < kCareerLevels; ++i) {
    const float x = -480.0f + 240.0f * static_cast<float>(i % 5);
    const float y = i < 5 ? 80.0f : -80.0f;
    // The name and the caption count from 1, but the handler gets the index counted from 0.
    engine::Button& button = B::BoundInt(levelCards, "LevelButton" + std::to_string(i + 1),
                                         "Level " + std::to_string(i + 1), {x, y, 200, 120}, menu,
                                         &Menu::LevelSelectionFunction, i);
    SceneObject& o = button.Owner();
    // Children by position: label, frame, lock, and the selection marker fourth.
    B::Block(o, "Frame", {0, -50, 200, 20}, B::kPanel);
    // Covers the whole button and starts visible, so a level looks locked until the menu hides
    // this. It has to stay before the marker to keep the order of children given above.
    SceneObject& lock = B::Block(o, "Lock", {0, 0, 200, 120}, Vector4(0.05f, 0.05f, 0.08f, 0.55f));
    B::Label(lock, "LockText", "LOCKED", {0, -36, 200, 30}, 18.0f, B::kDanger);
    // Child index 3 when counting from zero; a child inserted before it would be taken for the
    // marker.
    SceneObject& marker = B::Block(o, "Selected", {0, -70, 200, 10}, B::kAccent);
    marker.SetActive(false);
    // Buttons and locks are added in the same pass, so one index picks out a level in both lists.
    menu.levelButtons.emplace_back(&button);
    menu.lockImages.emplace_back(&lock);
  }
  menu.levelDescriptionText = &B::Label(levels, "LevelDescription", "", {-120, -140, 900, 60}, 24.0f);
  SceneObject& selectLevel =
      B::Bound(levels, "SelectLevelButton", "Next", {440, -260, 260, 80}, menu, &Menu::SelectButtonLevel).Owner();
  // Hidden at first, like the Select button of the mode screen, as no level is chosen yet.
  selectLevel.SetActive(false);
  menu.selectBtnLevel = &selectLevel;
  B::Bound(levels, "LevelBackButton", "Back", {-480, -260, 200, 70}, menu, &Menu::LevelBack);
  B::Bound(levels, "UnlockNextLevelButton", "Unlock next level (video)", {0, -260, 400, 70}, menu,
           &Menu::unlockleveladdd);
  levels.AddComponent<game::BannerInverted>();
  levels.SetActive(false);
  menu.levelPanel = &levels;

  // Highway: only its panel; the highway game is not part of this build.
  SceneObject& highway = B::FullPanel(canvas, "HighwayRacerPanel", B::kBackdrop);
  B::Label(highway, "Heading", "Highway", {-200, 300, 700, 60}, 44.0f);
  B::Label(highway, "ComingSoon", "Highway racing opens in a later update.", {0, 60, 900, 50}, 30.0f);
  Balances hrBalances = BalanceBar(highway, "HR");
  menu.cashTextHR = hrBalances.coins;
  menu.diamondsTextHR = hrBalances.diamonds;
  // This button needs no menu method: two click actions hide the highway panel and show the mode
  // selection again.
  engine::Button& highwayBack = B::MakeButton(highway, "HighwayBackButton", "Back", {-480, -260, 200, 70});
  MenuPopups::OnClickShow(highwayBack, highway, false);
  MenuPopups::OnClickShow(highwayBack, modes, true);
  highway.SetActive(false);
  menu.highwayRacerPanel = &highway;
  HighwayAchievements::Build(highway);

  // Garage screens: one panel holding the three sections; the 3D stage shows through.
  SceneObject& selectionPanel = B::Group(canvas, "PlayerSelectionPanel", {0, 0, B::kWidth, B::kHeight});
  // Made as a bare group with a UiPanel added, where the other screens use FullPanel with a
  // backdrop colour that would cover the garage behind.
  selectionPanel.AddComponent<engine::UiPanel>();
  SceneObject& topBar = B::Panel(selectionPanel, "TopBar", {0, 320, B::kWidth, 80}, Vector4(0, 0, 0, 0.45f));
  // Height 0 because the parent is the top bar, which already sits at 320.
  Balances garageBalances = BalanceBar(topBar, "Garage", 0.0f);
  menu.cashPlayerSelection = garageBalances.coins;
  menu.diamondPlayerSelection = garageBalances.diamonds;
  engine::Text& garageVc = B::Label(topBar, "GarageVC", "0", {140, 0, 120, 40}, 24.0f);
  B::Label(topBar, "GarageVCLabel", "Video coins", {20, 0, 160, 40}, 20.0f);
  menu.VCText.emplace_back(&garageVc);
  engine::Text& sectionTitle = B::Label(topBar, "SectionTitle", "", {-400, 0, 420, 50}, 34.0f);
  (void)sectionTitle;

  // Robot section.
  SceneObject& robotUi = B::Group(selectionPanel, "RobotSection", {0, 0, B::kWidth, B::kHeight});
  // The robot section is laid out by hand and not with MakeShopSection: it shows two prices and
  // has a Select button in place of the video offer.
  B::Label(robotUi, "Heading", "Choose your robot", {-400, 320, 420, 50}, 34.0f);
  B::Bound(robotUi, "RobotLeftButton", "<", {-420, 0, 90, 120}, selection, &Sel::LeftSkin);
  B::Bound(robotUi, "RobotRightButton", ">", {420, 0, 90, 120}, selection, &Sel::RightSkin);
  B::Label(robotUi, "PlayableHint", "Robots 1 and 2 can be played; the others are collectibles.",
           {0, -190, 900, 34}, 20.0f);
  // Two prices side by side: captions say which is coins and which video coins.
  SceneObject& priceBg = B::Panel(robotUi, "RobotPrice", {0, -240, 600, 50}, Vector4(0, 0, 0, 0.5f));
  // The four texts share a panel 600 wide, each price to the right of its caption.
  B::Label(priceBg, "CoinsCaption", "Coins", {-230, 0, 120, 40}, 18.0f);
  engine::Text& priceText = B::Label(priceBg, "Coins", "", {-105, 0, 140, 40}, 26.0f, B::kAccent);
  B::Label(priceBg, "VideoCoinsCaption", "Video coins", {70, 0, 160, 40}, 18.0f);
  engine::Text& priceVc = B::Label(priceBg, "VideoCoins", "", {210, 0, 120, 40}, 26.0f);
  // Goes to the menu, which opens a panel for the purchase; in the aircraft and parachute sections
  // Buy calls PlayerSelection directly.
  SceneObject& buy = B::Bound(robotUi, "RobotBuyButton", "Buy", {0, -300, 260, 70}, menu, &Menu::EnableBuyDummyPanel)
                         .Owner();
  // Lies almost exactly over the Buy button, so only one of the two may be visible.
  // PlayerSelection gets both objects to choose between them.
  engine::Button& selectRobot = B::MakeButton(robotUi, "RobotSelectButton", "Select", {0, -290, 280, 80}, B::kAccent);
  // Three actions on one click, added in the order they are needed: take the robot, move on to the
  // next section, then move the camera over to the aircraft.
  selectRobot.AddBinding(selection, &Sel::SelectPlayer);
  selectRobot.AddBinding(menu, &Menu::OnRobotSelectionNextClick);
  selectRobot.AddBinding(selection, &Sel::SetCameraPosForAircraftSelection);
  B::Bound(robotUi, "RobotBackButton", "Back", {-520, -300, 180, 64}, selection, &Sel::BackToMainMenu);
  selection.buyButton = &buy;
  selection.selectBtn = &selectRobot.Owner();
  selection.playerPriceBG = &priceBg;
  selection.playerPriceText = &priceText;
  selection.playerPriceVCText = &priceVc;
  // The same label the menu holds as cashPlayerSelection, so both controllers write the garage's
  // coin balance to one text.
  selection.playerCoins = garageBalances.coins;
  // A section is its UI together with its 3D stage, so showing or hiding one cannot leave the
  // other behind.
  menu.robotSelectionSection = {&robotUi, &robotStage};

  // Aircraft section.
  const ShopSection aircraft = MakeShopSection(selectionPanel, "Aircraft", "Choose your aircraft", selection,
                                               &Sel::OnPrevAircraftClick, &Sel::OnNextAircraftClick,
                                               &Sel::BuyAircraftBtnClick, "Unlock by video",
                                               &Sel::WatchVideoForUnlockingAirCraft);
  // The helper leaves Next and Back to the caller, so they are added to the section's group here
  // and are hidden along with it.
  SceneObject& aircraftUi = *aircraft.ui;
  SceneObject& aNext =
      B::Bound(aircraftUi, "AircraftNextButton", "Next", {440, -300, 240, 80}, menu,
               &Menu::OnAircraftSelectionNextClick)
          .Owner();
  engine::Button& aBack = B::MakeButton(aircraftUi, "AircraftBackButton", "Back", {-520, -300, 180, 64});
  aBack.AddBinding(menu, &Menu::OnAircraftSelectionBackClick);
  // Going back to the robots also has to bring the camera back from the stage at x = 8. The
  // parachute section's Back button has no such step, as aircraft and parachutes are seen from the
  // same point.
  aBack.AddBinding(selection, &Sel::SetCameraPosForRobotsSelection);
  // The parts made by the helper go to PlayerSelection's aircraft fields; the parachute section
  // below fills a matching set of its own.
  selection.buyAircraftBtn = aircraft.buy;
  selection.aircraftNextBtn = &aNext;
  selection.aircraftPriceBG = aircraft.priceBg;
  selection.videoBtnForAircraft = aircraft.video;
  selection.aircraftPriceText = aircraft.price;
  // Off from the start, while the robot section stays on, so the garage panel opens on the robots.
  aircraftUi.SetActive(false);
  menu.aircraftSelectionSection = {&aircraftUi, &aircraftStage};

  // Parachute section.
  const ShopSection parachute = MakeShopSection(selectionPanel, "Parachute", "Choose your parachute", selection,
                                                &Sel::OnPrevParachuteClick, &Sel::OnNextParachuteClick,
                                                &Sel::BuyParachuteBtnClick, "Watch a video", &Sel::addforparachute);
  SceneObject& parachuteUi = *parachute.ui;
  engine::Button& play = B::MakeButton(parachuteUi, "ParachutePlayButton", "PLAY", {440, -300, 240, 80}, B::kAccent, 34.0f);
  // The last step of the selection: from here the menu takes over, so no camera move is bound.
  play.AddBinding(menu, &Menu::OnParachuteSelectionNextClick);
  B::Bound(parachuteUi, "ParachuteBackButton", "Back", {-520, -300, 180, 64}, menu,
           &Menu::OnParachuteSelectionBackClick);
  selection.buyParachuteBtn = parachute.buy;
  selection.parachuteNextBtn = &play.Owner();
  selection.parachutePriceBG = parachute.priceBg;
  selection.buywithadsbtn = parachute.video;
  selection.parachutePriceText = parachute.price;
  parachuteUi.SetActive(false);
  menu.parachuteSelectionSection = {&parachuteUi, &parachuteStage};
  selectionPanel.AddComponent<game::BannerInverted>();
  selectionPanel.SetActive(false);
  // The 3D garage and its UI panel are separate objects in separate parts of the scene, so the
  // menu needs both to open or close the garage.
  menu.garage = &garage;
  menu.PlayerSelectionPanel = &selectionPanel;

  // Shop.
  SceneObject& shop = B::FullPanel(canvas, "ShopPanel", B::kBackdrop);
  B::Label(shop, "Heading", "Shop", {-200, 300, 700, 60}, 44.0f);
  // One balance bar: the highway shop's texts have no screen of their own in this build.
  Balances shopBalances = BalanceBar(shop, "Shop");
  menu.shopCashText = shopBalances.coins;
  menu.shopDiamondText = shopBalances.diamonds;
  // The amount here is only text and is not passed to the handler, so changing a caption in the
  // shop does not change what is paid out.
  B::Bound(shop, "Shop500CoinsButton", "500 coins (1 video)", {-320, 140, 440, 80}, menu, &Menu::WatchVideoAdCoins);
  B::Bound(shop, "Shop1000CoinsButton", "1,000 coins (2 videos)", {-320, 40, 440, 80}, menu,
           &Menu::WatchVideoAd1000Coins);
  // The starting text agrees with the two videos named on the button above it; change them
  // together.
  menu.coinsVideoRemaining = &B::Label(shop, "CoinsVideoCount", "Video Count : 2", {-320, -15, 440, 30}, 20.0f);
  B::Bound(shop, "ShopFreeCoinsButton", "2000 coins (1 video)", {-320, -80, 440, 80}, menu,
           &Menu::WatchAdToGetFreeCoins);
  B::Bound(shop, "Shop5DiamondsButton", "5 diamonds (1 video)", {320, 140, 440, 80}, menu, &Menu::WatchVideoAdDiamonds);
  B::Bound(shop, "Shop10DiamondsButton", "10 diamonds (3 videos)", {320, 40, 440, 80}, menu,
           &Menu::WatchVideoAd10Diamonds);
  // Agrees in the same way with the three videos of the 10 diamonds button.
  menu.diamondsVideoRemaining = &B::Label(shop, "DiamondsVideoCount", "Video Count : 3", {320, -15, 440, 30}, 20.0f);
  B::Bound(shop, "ShopFreeDiamondsButton", "100 diamonds (1 video)", {320, -80, 440, 80}, menu,
           &Menu::WatchAdToGetFreeDiamonds);
  B::Bound(shop, "ShopBackButton", "Back", {-480, -260, 200, 70}, menu, &Menu::shopback);
  shop.SetActive(false);
  menu.ShopPanel = &shop;

  // Video coins screen.
  SceneObject& vcScreen = B::FullPanel(canvas, "VCScreen", B::kBackdrop);
  B::Label(vcScreen, "Heading", "Video coins", {-200, 300, 700, 60}, 44.0f);
  // The third label in the video-coin list, after the main menu's and the garage's.
  menu.VCText.emplace_back(&B::Label(vcScreen, "VCBalance", "0", {0, 200, 400, 60}, 40.0f, B::kAccent));
  // Unlike in the shop, these numbers make both the caption and the handler's argument, so the two
  // cannot drift apart. The cards are centred at -450, -150, 150 and 450, with gaps of 40 between
  // them.
  const int cards[] = {10, 25, 50, 100};
  for (int i = 0; i < 4; ++i) {
    B::BoundInt(vcScreen, "VCCard" + std::to_string(i + 1), "+" + std::to_string(cards[i]) + " video coins",
                {-450.0f + 300.0f * static_cast<float>(i), 20, 260, 160}, menu, &Menu::ShowRewardedVideoVCCoins,
                cards[i]);
  }
  B::Bound(vcScreen, "VCBackButton", "Back", {-480, -260, 200, 70}, menu, &Menu::CloseVCScreen);
  vcScreen.SetActive(false);
  menu.VCScreen = &vcScreen;

  // Loading screens.
  SceneObject& loading = B::FullPanel(canvas, "Loading", B::kBackdrop);
  B::Label(loading, "Heading", "Loading...", {0, 80, 700, 70}, 48.0f);
  // This bar is handed to the menu, while the LoadingSlider below gets only the percentage text.
  // The mech battle screen differs: there the slider component holds both the bar and the text.
  menu.loadingBar = &B::Bar(loading, "LoadingBar", {0, -40, 720, 28}, 1.0f);
  auto& loadingCount = loading.AddComponent<game::LoadingSlider>();
  loadingCount.PercentagText = &B::Label(loading, "Percent", "0%", {0, -90, 300, 40}, 28.0f);
  loading.SetActive(false);
  menu.loading = &loading;
  SceneObject& loadingTdm = B::FullPanel(canvas, "LoadingTDM", B::kBackdrop);
  B::Label(loadingTdm, "Heading", "Mech Battle", {0, 140, 700, 70}, 48.0f);
  B::Label(loadingTdm, "Info", "Team battle in the arena. Ready?", {0, 60, 900, 40}, 28.0f);
  auto& tdmCount = loadingTdm.AddComponent<game::LoadingSlider>();
  tdmCount._fillBar = &B::Bar(loadingTdm, "Bar", {0, -20, 720, 28}, 1.0f);
  tdmCount.PercentagText = &B::Label(loadingTdm, "Percent", "0%", {0, -70, 300, 40}, 28.0f);
  // The battle is loaded when the player presses Start, so this screen can still be left with
  // Back.
  B::Bound(loadingTdm, "StartMechBattleButton", "Start", {150, -200, 240, 80}, menu, &Menu::loadMechBattle);
  // Hides this screen and shows nothing in its place, so the screen beneath it has to be still
  // active.
  MenuPopups::OnClickShow(B::MakeButton(loadingTdm, "MechBattleBackButton", "Back", {-150, -200, 240, 80}), loadingTdm, false);
  loadingTdm.SetActive(false);
  menu.loadingTDM = &loadingTdm;

  // These builders take the finished main panel and menu, and add to the canvas after the other
  // screens.
  DailyRewardPopup::Build(canvas, mainMenu, menu);
  AchievementsPanel::Build(canvas, mainMenu, menu);
  // The three references are the unlock buttons left without an action above and the main panel.
  MenuPopups::Build(canvas, menu, selection, {unlockSurvival, unlockGunWar, mainMenu});
}

}  // namespace content

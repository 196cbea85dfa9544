/*
 * Builds the city's screen in one pass and stores in MainManager the texts, groups and panels that
 * it needs to reach later. Everything hangs from one canvas: the HUD group with the controls of
 * each form, then the flashes and panels as its siblings, so hiding the HUD leaves those alone.
 * Most buttons call a MainManager operation directly, while the robot's and octopus's powers go
 * through a PowersActivate component on their button group. CityGuns and CityMissions later add to
 * the groups and panels stored here, and find some buttons by name, so this has to run before
 * them.
 */
#include "content/CityHud.h"

#include <string>

#include "content/CoinBurstHud.h"
#include "content/HealthBarHud.h"
#include "content/SettingsPanel.h"
#include "content/UiBuilder.h"
#include "content/VictoryScreen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "kits/third_person/HealthHud.h"
#include "engine/ui/Text.h"
#include "engine/ui/TouchOnly.h"
#include "engine/ui/UiIconShape.h"
#include "game/combat/PowersActivate.h"
#include "game/services/Banner.h"
#include "game/services/BannerInverted.h"
#include "game/session/DisablePointer.h"
#include "game/session/MainManager.h"
#include "game/session/ShowInForm.h"
#include "kits/minimap/Minimap.h"

namespace content {

using B = UiBuilder;
using engine::SceneObject;
using engine::Vector4;
using game::MainManager;
using M = MainManager;  // its operations, bound to the HUD buttons

namespace {

constexpr int kRectBannerBottomLeft = 4;  // banner position code

// Takes a pointer to a MainManager member with no arguments and no result, so an operation of
// another shape needs a listener of its own, as the power buttons have.
engine::Button& Button(SceneObject& parent, const std::string& name, const std::string& label, B::Box box,
                       MainManager& main, void (MainManager::*op)()) {
  return B::Bound(parent, name, label, box, main, op);
}

// A full-screen panel that starts hidden, and the centred block its content goes in, so the
// content stays together on any window.
struct Modal {
  // The object to switch on and off, and the one handed to main; hiding it hides the content with
  // it.
  SceneObject& root;
  SceneObject& content;
};
Modal HiddenPanel(SceneObject& canvas, const std::string& name, const Vector4& colour) {
  SceneObject& p = B::FullPanel(canvas, name, colour);
  // Positions inside are measured from the centre of this block, so its top edge is at 310 and its
  // bottom edge at -310.
  SceneObject& content = B::Group(p, "Content", {0, 0, 1000, 620});
  // Hidden before its content is added; what is added later stays out of sight with its parent.
  p.SetActive(false);
  return {p, content};
}

}  // namespace

void CityHud::Build(engine::Scene& scene, MainManager& main) {
  // ------------------------------------------------------------------ HUD
  // The HUD's corner clusters keep apart down to 1000 units across, so a portrait phone shows
  // it as large as that allows.
  SceneObject& canvas = B::MakeCanvas(scene, "GameCanvas", 0, 1000.0f);
  SceneObject& hud = B::Group(canvas, "HUD", {0, 0, B::kWidth, B::kHeight});
  main.hud = &hud;
  // In play the adaptive banner shows in its strip above the HUD, never the rectangle.
  hud.AddComponent<game::BannerInverted>();
  // The panel starts hidden, but main holds the text inside it separately and can fill it in
  // before the panel shows.
  SceneObject& scorePanel = B::Panel(hud, "ScorePanel", {0, 320, 360, 60}, Vector4(0.0f, 0.0f, 0.0f, 0.45f));
  // Captions tell the running points from the target line below, which shows the same figures.
  B::Label(scorePanel, "ScoreCaption", "Points", {-120, 0, 110, 50}, 20.0f, B::kAccent);
  main.scoreText = &B::Label(scorePanel, "ScoreText", "", {45, 0, 250, 50}, 30.0f);
  scorePanel.SetActive(false);
  // Top left: the mode, the level, the balances and the health, kept together in the corner.
  SceneObject& status = B::Group(hud, "StatusCorner", {-470, 250, 320, 220});
  main.modeNameText = &B::Label(status, "ModeNameText", "", {0, 80, 320, 40}, 26.0f, B::kAccent);
  SceneObject& levelNumber = B::Group(status, "LevelNumber", {0, 40, 320, 36});
  B::Label(levelNumber, "LevelLabel", "Level", {-40, 0, 100, 36}, 24.0f);
  main.levelNumberText = &B::Label(levelNumber, "LevelNumberText", "", {40, 0, 60, 36}, 24.0f);
  main.levelNumber = &levelNumber;
  SceneObject& coins = B::Panel(status, "CoinsParent", {-50, -10, 220, 40}, Vector4(0.0f, 0.0f, 0.0f, 0.45f));
  // Each balance: its icon, then the figure beside it.
  B::Icon(coins, "CoinsIcon", engine::UiIconShape::kCoin, {-88, 0, 32, 32});
  main.coinsText = &B::Label(coins, "CoinsText", "", {15, 0, 160, 36}, 24.0f);
  // Aligned left so that the figure stays beside its icon as digits are added. The icon ends at
  // -72 and the label begins at -65.
  main.coinsText->SetAlignment(engine::UiDrawList::Align::Left);
  main.coinsParent = &coins;
  // The offset is the exact opposite of the status group's position, so -470 + 470 and 250 - 250
  // give the middle of the HUD. Change both together.
  CoinBurstHud::Build(status, coins, {470, -250});  // the coins set off round the screen's middle
  // Same layout as the coins, 45 lower; with panels 40 high that leaves a gap of 5.
  SceneObject& diamonds = B::Panel(status, "DiamondsParent", {-50, -55, 220, 40}, Vector4(0.0f, 0.0f, 0.0f, 0.45f));
  B::Icon(diamonds, "DiamondsIcon", engine::UiIconShape::kGem, {-88, 0, 32, 32});
  main.diamondsText = &B::Label(diamonds, "DiamondsText", "", {15, 0, 160, 36}, 24.0f);
  main.diamondsText->SetAlignment(engine::UiDrawList::Align::Left);
  main.diamondsParent = &diamonds;
  // One health bar: the forms' shared life, which the laser car's beam lowers too.
  main.PlayerHealthObj = HealthBarHud::Build(status).healthBar;
  // The label call returns its Text, but the message is shown and hidden as a whole, so the owning
  // object is what main receives.
  SceneObject& killed = B::Label(hud, "EnemyKilledText", "Enemy destroyed!", {0, 200, 500, 50}, 34.0f, B::kAccent).Owner();
  killed.AddComponent<game::DisablePointer>().seconds = 1.5f;
  killed.SetActive(false);
  main.enemyKilledText = &killed;
  // Placed 40 below the kill message, more than the height of either line's letters, so both can
  // be read when they show together.
  SceneObject& wrecked = B::Label(hud, "CarDestroyedText", "Car wrecked!", {0, 160, 500, 50}, 30.0f, B::kAccent).Owner();
  wrecked.AddComponent<game::DisablePointer>().seconds = 1.5f;
  wrecked.SetActive(false);
  main.carDestroyedText = &wrecked;
  // Top right: the map, and the pause button beside it where a thumb finds it.
  SceneObject& map = B::Panel(hud, "Minimap", {530, 250, 200, 200}, Vector4(0.05f, 0.08f, 0.1f, 0.7f));
  map.AddComponent<kits::Minimap>().mapRadius = 95.0f;
  // Spans 340 to 420, which leaves 10 units before the map's left edge at 430.
  Button(hud, "PauseButton", "II", {380, 310, 80, 70}, main, &M::Pause);
  // Read once, while the screen is built: setting the flag afterwards does not bring the button
  // up.
  if (MainManager::developerTools) {
    Button(hud, "DevReportKillButton", "Kill", {380, 240, 90, 50}, main, &M::DevReportKill);
  }

  // Robot controls: the canvas's first child's first child is the control set. Transformations
  // in the bottom right corner, powers and guns in the bottom left.
  SceneObject& robotCanvas = B::Group(hud, "RobotCanvas", {0, 0, B::kWidth, B::kHeight});
  // This has to stay the first child of the canvas, and RobotControls the first child of this,
  // because the control set is found by position. Add new children after them.
  SceneObject& robotButtons = B::Group(robotCanvas, "RobotButtons", {0, 0, B::kWidth, B::kHeight});
  SceneObject& robotControls = B::Group(robotButtons, "RobotControls", {0, 0, B::kWidth, B::kHeight});
  // Two columns of buttons 180 wide at -100 and 100 leave 20 between them; rows 65 apart leave 9
  // between buttons 56 high.
  SceneObject& transforms = B::Group(robotControls, "TransformButtons", {430, -255, 400, 200});
  // The operation names differ from the captions: the truck is main's Car and the car with the
  // laser is its CarTwo.
  Button(transforms, "ToTruckButton", "Truck", {-100, 65, 180, 56}, main, &M::TransformToCar);
  Button(transforms, "ToCarButton", "Car", {100, 65, 180, 56}, main, &M::TransformToCarTwo);
  Button(transforms, "ToDragonButton", "Dragon", {-100, 0, 180, 56}, main, &M::TransformToDragon);
  Button(transforms, "ToOctopusButton", "Octopus", {100, 0, 180, 56}, main, &M::TransformToOctopus);
  Button(transforms, "ToDinoButton", "Dino", {-100, -65, 180, 56}, main, &M::TransformToDino);
  Button(transforms, "TransformButton", "Truck <> Robot", {100, -65, 180, 56}, main, &M::TransformFunction);
  main.tranformBtns = {&transforms};
  // Mirrors the transform buttons on the other side, with three rows: guns at 65, default mode at
  // 0, powers at -65.
  SceneObject& fighting = B::Group(robotControls, "FightButtons", {-430, -255, 400, 200});
  // The gun buttons join their group with the guns themselves: until a press can fire a gun, a
  // button saying so would only flash the screen. The keys 1 to 5 stand for the power buttons.
  SceneObject& powers = B::Group(fighting, "SuperPowerButtons", {0, -65, 400, 60});
  auto& relay = powers.AddComponent<game::PowersActivate>();
  // Captures by reference, which is fine because it is called just while Build runs. The listener
  // it makes outlives Build, so that one copies the function pointer and holds the relay by a
  // handle it checks on each press.
  auto power = [&](const std::string& name, const std::string& label, float x, void (*press)(game::PowersActivate&)) {
    // Five buttons 76 wide, 80 apart, run from -198 to 198 and just fit the group's 400.
    B::MakeButton(powers, name, label, {x, 0, 76, 56}, B::kButton, 20.0f)
        .AddListener([r = engine::Handle<game::PowersActivate>(&relay), press] {
          if (game::PowersActivate* a = r.Get()) press(*a);
        }, &relay);
  };
  power("BlastButton", "Blast", -160, [](game::PowersActivate& a) { a.TriggerSuperKick(); });
  // The string picks the power and is unrelated to the caption: "Grab" sends SuperFlyHit and
  // "Throw" sends PickUp. Rewording a button must leave the string alone.
  power("WhirlButton", "Whirl", -80, [](game::PowersActivate& a) { a.TriggerSuperPower("SpinAttack"); });
  power("GrabButton", "Grab", 0, [](game::PowersActivate& a) { a.TriggerSuperPower("SuperFlyHit"); });
  power("ThrowButton", "Throw", 80, [](game::PowersActivate& a) { a.TriggerSuperPower("PickUp"); });
  power("HammerButton", "Hammer", 160, [](game::PowersActivate& a) { a.TriggerHammer(); });
  main.superPowerBtns = {&powers};
  SceneObject& defaults = B::Group(fighting, "DefaultModeButtons", {0, 0, 400, 60});
  main.defaultModeBtns = {&defaults};
  // Left empty here. CityGuns puts the fire and switch buttons into the first group of
  // roboShootingBtns, so this one must remain at the front of that list.
  SceneObject& guns = B::Group(fighting, "RoboShootingButtons", {0, 65, 400, 60});
  main.roboShootingBtns = {&guns};
  main.miniGunParent = &B::Group(robotControls, "MiniGunParent", {0, -300, 10, 10});
  // Like the canvases of the other forms below, it ends Build hidden, so no form's controls show
  // until one is switched on.
  robotCanvas.SetActive(false);
  main.robotCanvas = &robotCanvas;
  main.robotControls = &robotControls;

  SceneObject& carCanvas = B::Group(hud, "CarCanvas", {0, 0, B::kWidth, B::kHeight});
  Button(carCanvas, "CarToRobotButton", "Robot", {520, -250, 200, 60}, main, &M::TransformToRobot);
  engine::Button& fly = Button(carCanvas, "FlyButton", "Fly", {520, -320, 200, 60}, main, &M::TransformToFlyingCar);
  // The truck and the car share this canvas, so the Fly button needs its own ShowInForm. One
  // component looks after one target; CityGuns adds a second for the laser button.
  carCanvas.AddComponent<game::ShowInForm>().target = &fly.Owner();
  // The text is a starting value, shown until main writes a speed.
  main.vehicleSpeedText = &B::Label(carCanvas, "VehicleSpeedText", "0km/h", {0, -290, 240, 50}, 36.0f);
  carCanvas.SetActive(false);
  main.carCanvas = &carCanvas;
  SceneObject& dragonCanvas = B::Group(hud, "DragonCanvas", {0, 0, B::kWidth, B::kHeight});
  Button(dragonCanvas, "DragonToRobotButton", "Robot", {520, -290, 200, 60}, main, &M::TransformToRobot);
  dragonCanvas.SetActive(false);
  main.dragonCanvas = &dragonCanvas;
  SceneObject& flyingCanvas = B::Group(hud, "FlyingCarCanvas", {0, 0, B::kWidth, B::kHeight});
  // Landing goes back to the normal car, while the other forms' canvases lead to the robot.
  Button(flyingCanvas, "LandButton", "Land", {520, -290, 200, 60}, main, &M::TransformToNormalCar);
  flyingCanvas.SetActive(false);
  main.flyingCarCanvas = &flyingCanvas;
  SceneObject& dinoCanvas = B::Group(hud, "DinoCanvas", {0, 0, B::kWidth, B::kHeight});
  Button(dinoCanvas, "DinoToRobotButton", "Robot", {520, -290, 200, 60}, main, &M::TransformToRobot);
  dinoCanvas.SetActive(false);
  main.DinoCanvas = &dinoCanvas;
  SceneObject& octopusControls = B::Group(hud, "OctopusControls", {0, 0, B::kWidth, B::kHeight});
  Button(octopusControls, "OctopusToRobotButton", "Robot", {520, -290, 200, 60}, main, &M::TransformToRobot);
  SceneObject& octopusPowers = B::Group(octopusControls, "OctopusPowerButtons", {-470, -290, 300, 60});
  // The octopus has its own relay on its own group, separate from the robot's, so its buttons do
  // not depend on the robot's controls.
  auto& octopusRelay = octopusPowers.AddComponent<game::PowersActivate>();
  // The parameter power hides the robot's lambda of the same name. It is a reference to a string
  // that may be gone after the call, so the listener keeps a copy.
  auto octopusPower = [&](const std::string& name, const std::string& label, float x, const std::string& power) {
    engine::Button& b = B::MakeButton(octopusPowers, name, label, {x, 0, 130, 56});
    b.AddListener([r = engine::Handle<game::PowersActivate>(&octopusRelay), power] {
      if (game::PowersActivate* a = r.Get()) a->OctopusPower(power);
    }, &octopusRelay);
    return &b;
  };
  octopusPower("OctopusBlastButton", "Blast", -70, "JumpAttack");
  // The button is kept on the relay as well, which is why the lambda returns it; the blast
  // button's pointer is not needed.
  octopusRelay.octopusSpinBtn = octopusPower("OctopusSpinButton", "Spin", 70, "Spin");
  octopusControls.SetActive(false);
  main.octopusControls = &octopusControls;

  // The flight hints speak of taps on a touch screen and of keys elsewhere.
  auto hint = [&](const std::string& name, const std::string& text, const std::string& keys, float y) {
    // The label starts with the touch wording, and TouchOnly holds the keyboard wording. The two
    // hints are 40 high and 40 apart, so they stack without overlapping.
    SceneObject& o = B::Label(hud, name, text, {0, y, 600, 40}, 26.0f, B::kAccent).Owner();
    o.AddComponent<engine::TouchOnly>().keyboardText = keys;
    o.AddComponent<game::DisablePointer>();
    o.SetActive(false);
    return &o;
  };
  main.pointerFlyActivate = hint("PointerFlyActivate", "Tap and hold to fly", "W to fly, A and D to turn", -40.0f);
  main.pointerFlyUp = hint("PointerFlyUp", "Swipe up to climb", "Space to climb, Shift to sink", -80.0f);

  // Flashes over the whole screen; they let clicks through and fade themselves.
  auto flash = [&](const std::string& name, const Vector4& colour, float seconds) {
    // A child of the canvas, not of the HUD, so a flash can still show while the HUD is hidden.
    SceneObject& o = B::FullPanel(canvas, name, colour);
    o.GetComponent<engine::Image>()->SetRaycastTarget(false);
    o.AddComponent<game::DisablePointer>().seconds = seconds;
    o.SetActive(false);
    return &o;
  };
  main.fadePanel = flash("FadePanel", Vector4(1.0f, 1.0f, 1.0f, 0.35f), 0.3f);
  main.blackPanel = flash("BlackPanel", Vector4(0.0f, 0.0f, 0.0f, 0.8f), 1.0f);

  // ------------------------------------------------------------------ panels
  SceneObject& objective = B::Panel(canvas, "ObjectivePanel", {0, 40, 720, 300}, B::kPopup);
  B::Label(objective, "ObjectiveTitle", "Objective", {0, 110, 600, 50}, 36.0f, B::kAccent);
  // The modes that set no objective of their own (winter, missions) keep this one.
  main.objetciveText = &B::Label(objective, "ObjectiveText", "Destroy enemy robots and score points to win.",
                                 {0, 30, 660, 90}, 26.0f);
  main._objectiveImage = B::Block(objective, "ObjectiveImage", {0, -40, 44, 44}, B::kAccent).GetComponent<engine::Image>();
  Button(objective, "ObjectiveOkButton", "OK", {0, -110, 200, 60}, main, &M::DisableObjectivePanel);
  main.objectivePanel = &objective;
  // Both fields point to the same panel, so hiding it through one hides it for the other too.
  main.ObjectivePanel = &objective;
  // Hangs under the HUD and disappears with it, unlike the objective panel above. Its top edge at
  // 282 clears the score panel, which ends at 290.
  SceneObject& secondary = B::Panel(hud, "SecondaryObjective", {0, 260, 380, 44}, Vector4(0.0f, 0.0f, 0.0f, 0.45f));
  B::Label(secondary, "SecondaryObjectiveCaption", "To win", {-130, 0, 110, 40}, 18.0f, B::kAccent);
  main.SecondaryObjectiveText = &B::Label(secondary, "SecondaryObjectiveText", "", {45, 0, 260, 40}, 22.0f);
  main.SecondaryObjective = &secondary;

  // Pause and end panels carry the rectangle banner in the bottom left corner, beside their
  // centred column of buttons.
  const Modal pausePanel = HiddenPanel(canvas, "PausePanel", Vector4(0.0f, 0.0f, 0.0f, 0.7f));
  SceneObject& pause = pausePanel.content;
  B::Label(pause, "PauseTitle", "Paused", {0, 160, 600, 70}, 56.0f, B::kAccent);
  // Buttons 70 high and 90 apart leave 20 between them; the failed panel sets its own 85 apart to
  // fit the score lines above.
  Button(pause, "ResumeButton", "Resume", {0, 40, 300, 70}, main, &M::Resume);
  Button(pause, "PauseRestartButton", "Restart", {0, -50, 300, 70}, main, &M::Restart);
  Button(pause, "PauseHomeButton", "Home", {0, -140, 300, 70}, main, &M::Home);
  // The banner component sits on the root, the object main switches, so it becomes active and
  // inactive with the panel.
  pausePanel.root.AddComponent<game::Banner>().rectBannerPos = kRectBannerBottomLeft;
  main.pausePanel = &pausePanel.root;
  SettingsPanel::Build(canvas, pause);

  VictoryScreen::Build(canvas, main);

  const Modal failedPanel = HiddenPanel(canvas, "FailedPanel", Vector4(0.25f, 0.05f, 0.05f, 0.85f));
  SceneObject& failed = failedPanel.content;
  B::Label(failed, "FailedTitle", "Level failed", {0, 230, 800, 80}, 56.0f, B::kDanger);
  // The score, the high score and the "New high score!" line are hidden one by one, so showing the
  // panel does not show them: each must be switched on separately. Their rows are 45 apart, which
  // lets any one be absent without the others moving.
  engine::Text& scoreEnd = B::Label(failed, "ScoreTextEnd", "", {0, 160, 500, 44}, 30.0f);
  scoreEnd.Owner().SetActive(false);
  main.scoreTextEnd = &scoreEnd;
  engine::Text& high = B::Label(failed, "HighScoreText", "", {0, 115, 500, 44}, 30.0f);
  high.Owner().SetActive(false);
  main.highScoreText = &high;
  // A text label, although it is named as an image; main gets the object, as there is no figure to
  // write into it.
  SceneObject& highImage = B::Label(failed, "HighScoreImage", "New high score!", {0, 70, 500, 40}, 28.0f, B::kAccent).Owner();
  highImage.SetActive(false);
  main.highScoreImage = &highImage;
  // Appended rather than assigned, so buttons already in the list are kept. Running Build twice on
  // the same main would leave the first button in it as well.
  main.nextBtns.push_back(&Button(failed, "FailedNextButton", "Skip level", {0, 0, 300, 70}, main, &M::Next).Owner());
  Button(failed, "FailedRestartButton", "Restart", {0, -85, 300, 70}, main, &M::Restart);
  Button(failed, "FailedHomeButton", "Home", {0, -170, 300, 70}, main, &M::Home);
  failedPanel.root.AddComponent<game::Banner>().rectBannerPos = kRectBannerBottomLeft;
  main.failedPanel = &failedPanel.root;

  const Modal assignPanel = HiddenPanel(canvas, "MissionAssignPanel", Vector4(0.0f, 0.0f, 0.0f, 0.7f));
  SceneObject& assign = assignPanel.content;
  // CityMissions puts its "New mission" heading under this text's parent at height 170, so the
  // text has to stay directly inside the content block.
  main.missionText = &B::Label(assign, "MissionText", "", {0, 80, 700, 80}, 30.0f);
  // CityMissions finds this button and the next by name to add its confirmation line and the
  // marker's rest. Renaming either would drop that extra step with no error, while the operation
  // bound here would still run.
  Button(assign, "AcceptMissionButton", "Accept", {-170, -60, 300, 70}, main, &M::acceptMission);
  Button(assign, "DenyMissionButton", "Not now", {170, -60, 300, 70}, main, &M::denyMission);
  main.missionAssignPanel = &assignPanel.root;
  const Modal missionDonePanel = HiddenPanel(canvas, "CompletePanelMissionMode", Vector4(0.05f, 0.2f, 0.1f, 0.85f));
  SceneObject& missionDone = missionDonePanel.content;
  B::Label(missionDone, "MissionDoneTitle", "Mission complete!", {0, 120, 700, 70}, 48.0f, B::kAccent);
  Button(missionDone, "NextMissionButton", "Next mission", {0, -40, 320, 70}, main, &M::NextMission);
  main.completePanelMissionMode = &missionDonePanel.root;

  // Has no button, so the player cannot close it; it has to be hidden through main.loading.
  const Modal loading = HiddenPanel(canvas, "Loading", B::kBackdrop);
  B::Label(loading.content, "LoadingText", "Loading...", {0, 0, 600, 80}, 48.0f);
  main.loading = &loading.root;

  main.bannerImage = &B::BannerStrip(scene, {&canvas});
}

}  // namespace content

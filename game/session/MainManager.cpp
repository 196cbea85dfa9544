/*
 * Sets up a gameplay scene, keeps its score and purse, and refreshes its HUD. OnSceneStart dresses
 * the forms and fills the labels; InitializeGame puts the robot in play and arranges the buttons
 * for the mode, and OnFrame reads form keys only after that. A kill changes the counters first,
 * then the stored coins, then the labels, and last tests the win rule, which starts a level-end
 * sequence. Mode, level, robot model and skin come from shared menu state at each use, so changing
 * that state during the scene changes the rules at once.
 */
#include "game/session/MainManager.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CheckFailure.h"
#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Random.h"
#include "engine/device/Device.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/activities/SkyDiveManager.h"
#include "game/combat/AIContoller.h"
#include "game/combat/CreateAI.h"
#include "game/combat/DestroySceneObject.h"
#include "game/combat/PlayerLookup.h"
#include "game/combat/EquipWeapon.h"
#include "game/combat/PowersHandler.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/session/FormDefinition.h"
#include "game/session/SessionObjects.h"
#include "game/shell/DataController.h"
#include "game/shell/MainMenuManager.h"
#include "game/shell/PlayerSelection.h"
#include "game/shell/PrefKeys.h"
#include "kits/car_physics/CarCamera.h"
#include "kits/car_physics/CarController.h"
#include "kits/car_physics/CarSceneManager.h"
#include "kits/minimap/Minimap.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/CharacterHealth.h"
#include "kits/third_person/ThirdPersonController.h"
#include "kits/touch_controls/TouchControls.h"
#include "kits/tween/Tweener.h"
#include "kits/ui_animation/UiPanelAnimation.h"

namespace game {

using engine::At;
using session::Show;
using session::ShowAll;
using session::SetText;

engine::Handle<MainManager> MainManager::instance;
bool MainManager::developerTools = false;

namespace {

engine::PersistentStore& Store() { return engine::PersistentStore::Current(); }

// An empty material list leaves the renderer as the scene has it, so a skin that is not configured
// does not strip a form of its materials.
void Dress(const engine::Handle<engine::Renderer>& renderer, const MainManager::Materials& materials) {
  if (engine::Renderer* r = renderer.Get(); r != nullptr && !materials.empty()) r->SetMaterials(materials);
}

void DressAll(const MainManager::Renderers& renderers, const MainManager::Materials& materials) {
  for (const auto& r : renderers) Dress(r, materials);
}

// With 700 points and targets {500, 900}, level 1 reads "700 / 900"; level 2 has no target and
// reads just "700".
std::string PointsOfTarget(int points, const std::vector<int>& targets, int level) {
  if (level < 0 || static_cast<std::size_t>(level) >= targets.size()) return engine::FormatInt(points);
  return engine::FormatInt(points) + " / " + engine::FormatInt(targets[static_cast<std::size_t>(level)]);
}

}  // namespace

MainManager::MainManager() { ExposeOperations(); }

int MainManager::RobotModel() { return DataController::SeletedPlayer(); }
int MainManager::Skin() { return PlayerSelection::selectedSkinIndex; }

engine::SceneObject* MainManager::CurrentRobot() const {
  const int model = RobotModel();
  if (model < 0 || static_cast<std::size_t>(model) >= Robot.size()) return nullptr;
  return Robot[static_cast<std::size_t>(model)].Get();
}

void MainManager::OnCreate() {
  instance = this;
  // The time scale belongs to the engine, not to this scene, so a slowed or stopped clock would
  // otherwise carry over from the scene before.
  engine::Time::SetTimeScale(1.0f);
}

void MainManager::OnSceneStart() {
  engine::Device* device = engine::Device::Find();
  if (device != nullptr && !device->IsNetworkReachable()) Show(bannerImage, false);
  // The test values have to be in place before ApplySkin and the reads of modeIndex below, which
  // would otherwise use the menu's choice.
  if (isEditor) {
    MainMenuManager::modeIndex = testMode;
    PlayerSelection::selectedPlayerIndex = testPlayer;
    PlayerSelection::selectedSkinIndex = testSkinIndex;
  }
  ApplySkin();
  UpdateScore();
  // 500 is the balance shown when no coins are stored yet. CoinsEarned and UpdateScore pass the
  // same default, and the three have to change together.
  SetText(coinsText, engine::FormatInt(Store().GetInt(PrefKeys::CashEarned, 500)));
  SetText(diamondsText, engine::FormatInt(Store().GetInt(PrefKeys::DiamondsEarned, 0)));
  const int mode = MainMenuManager::modeIndex;
  const int level = MainMenuManager::LevelNum;
  if (mode == 0 && level >= 0 && level <= 2) {
    if (engine::Image* image = _objectiveImage.Get()) {
      engine::Contained("MainManager objective picture",
                        [&] { image->SetSprite(At(careerModeLevels, level)._objectiveSprite); });
    }
  }
  if (kits::ThirdPersonCamera* cam = robotCam.Get()) cam->Owner().SetActive(false);
  if (mode == 0 && level == 0 && shootingBtn) {
    kits::Tweener::Scale(*shootingBtn, 1.05f, 0.75f).SetLoops(-1, kits::Tween::LoopType::Yoyo).SetTarget(shootingBtn.Get());
  }
  // LevelNum counts from 0 and the label from 1, so level 0 reads 1.
  SetText(levelNumberText, engine::FormatInt(level + 1));
  // playersControls is indexed by robot model, so it has to keep the order of Robot.
  engine::Contained("MainManager robot controls", [this] { Show(At(playersControls, RobotModel()), true); });
}

void MainManager::ApplySkin() {
  // A skin outside 0 to 3 returns before the arrays below are indexed, and the forms keep the
  // materials of the scene. A fifth skin needs a new entry in each of these arrays as well as a
  // wider test.
  const int skin = Skin();
  if (skin < 0 || skin > 3) return;
  const Materials* robot[] = {&robotMatOne, &robotMatTwo, &robotMatThree, &robotMatFour};
  const Materials* jet[] = {&jetMat1, &jetMat2, &jetMat3, &jetMat4};
  const Materials* car[] = {&carMat1, &carMat2, &carMat3, &carMat4};
  const Materials* truck[] = {&monsterTruckMat1, &monsterTruckMat2, &monsterTruckMat3, &monsterTruckMat4};
  const Materials* octo[] = {&octopusMat1, &octopusMat2, &octopusMat3, &octopusMat4};
  // Red, green, blue and alpha by skin: blue, green, red, and a yellow whose green and blue parts
  // are 235/255 and 4/255.
  const engine::Vector4 flying[] = {{0.0f, 0.0f, 1.0f, 1.0f},
                                    {0.0f, 1.0f, 0.0f, 1.0f},
                                    {1.0f, 0.0f, 0.0f, 1.0f},
                                    {1.0f, 0.92156863f, 0.015686275f, 1.0f}};
  Dress(robotMeshRenderer, *robot[skin]);
  Dress(victoryRobot, *robot[skin]);
  DressAll(robotTransform, *robot[skin]);
  Dress(jetMesh, *jet[skin]);
  DressAll(jetMeshTransform, *jet[skin]);
  DressAll(carMesh, *car[skin]);
  DressAll(monsterTruckMeshTransform, *truck[skin]);
  Dress(octopusMesh, *octo[skin]);
  DressAll(octopusMeshTransform, *octo[skin]);
  // The other forms are handed a different material list, but these shared materials are
  // recoloured in place, so the colour shows on whatever else uses them.
  for (const auto& m : flyingCarMat) {
    if (m) m->SetColor(flying[skin]);
  }
}

// ---------------------------------------------------------------------------------------------
// Mode set-up and the objective.

void MainManager::InitializeGame() {
  // OnFrame starts reading form keys once this is set, so currentState goes to robot in the same
  // call and no key is judged against an older state.
  gameInitialized_ = true;
  currentState = playerstate::robot;
  engine::Contained("MainManager InitializeGame robot", [this] {
    engine::SceneObject& robot = session::Need(Robot, RobotModel());
    robot.SetActive(true);
    if (kits::Minimap* map = kits::Minimap::Instance()) map->SetPlayer(&robot.GetTransform());
  });
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  // Modes without a case, such as 2 and 4, which the scoring also knows, keep the buttons and
  // texts of the scene.
  switch (MainMenuManager::modeIndex) {
    case 1:
      ShowAll(roboShootingBtns, false);
      ShowAll(superPowerBtns, true);
      ShowAll(defaultModeBtns, true);
      ShowAll(tranformBtns, true);
      SetText(objetciveText, "Secure maximum kill points before you die!");
      Show(levelNumber, false);
      SetText(modeNameText, "Survival Mode");
      if (analytics != nullptr) analytics->ModeStart("Survival_Mode");
      break;
    case 0: {
      ShowAll(roboShootingBtns, false);
      ShowAll(superPowerBtns, true);
      ShowAll(defaultModeBtns, true);
      SetText(modeNameText, "Robot Wars");
      const int level = MainMenuManager::LevelNum;
      if (analytics != nullptr) analytics->LevelStart("Carreer_Mode", level + 1);
      // Levels 0 to 2 take their objective text from careerModeLevels; later levels keep the text
      // already on the label.
      if (level >= 0 && level <= 2) {
        engine::Contained("MainManager career objective",
                          [&] { SetText(objetciveText, At(careerModeLevels, level).objcetive); });
      }
      break;
    }
    case 3:
      ShowAll(superPowerBtns, false);
      ShowAll(tranformBtns, false);
      ShowAll(roboShootingBtns, true);
      Show(shootingBtn, false);
      Show(miniGunParent, false);
      Show(diamondsParent, false);
      Show(coinsParent, false);
      // The mini guns hang on the robot, so they are reached through the PowersHandler of the
      // current model. A robot without one skips this step.
      if (engine::SceneObject* robot = CurrentRobot()) {
        if (PowersHandler* powers = robot->GetComponentInChildren<PowersHandler>(true)) {
          Show(powers->playerMiniGunRight, false);
          Show(powers->playerMiniGunLeft, false);
        }
      }
      SetText(objetciveText, "Shoot and destroy everything to earn required kill points!");
      SetText(modeNameText, "Gun War Mode");
      break;
    case 5:
      if (engine::Text* t = levelNumberText.Get()) {
        // The parent is switched off rather than the text, so whatever else sits under it
        // disappears too.
        if (engine::Transform* parent = t->GetTransform().Parent()) parent->Owner().SetActive(false);
      }
      if (analytics != nullptr) analytics->ModeStart("MechBattle_Mode");
      break;
    default:
      break;
  }
}

// Closing the panel also starts the spawning: CreateAI is enabled here, with humans and vehicles
// both on. A scene without a CreateAI or a score text skips only that part.
void MainManager::DisableObjectivePanel() {
  Show(objectivePanel, false);
  if (CreateAI* ai = engine::FindObjectOfType<CreateAI>()) {
    ai->SetEnabled(true);
    ai->createHumans = true;
    ai->createVehicles = true;
  }
  if (engine::Text* t = scoreText.Get()) {
    if (engine::Transform* parent = t->GetTransform().Parent()) {
      parent->Owner().SetActive(true);
      if (auto* animator = parent->Owner().GetComponent<engine::Animator>()) animator->SetEnabled(true);
    }
  }
  // The robot's controls go only to a robot in play: closed while still in the air, the panel
  // leaves them to its own timer after the landing, and a timer that runs out during a return
  // to the robot leaves them to the robot's arrival.
  if (RobotInPlay()) EnableRobotCanvas();
  if (MainMenuManager::modeIndex != 4) {
    if (SkyDiveManager* sky = SkyDiveManager::instance.Get()) sky->EnableSquidFightingArea();
  }
}

// Waits three seconds and closes the panel whether or not the player has done so already.
// DisableObjectivePanel may therefore run twice, and its RobotInPlay test is made afresh each
// time.
engine::Sequence MainManager::hideObjectiveWindow() {
  co_await engine::WaitSeconds{3.0};
  DisableObjectivePanel();
}

// ObjectivePanel is a separate field from the objectivePanel that DisableObjectivePanel closes;
// hiding it does not start the spawning.
void MainManager::OK() { Show(ObjectivePanel, false); }
void MainManager::HideSecondObj() { Show(SecondaryObjective, false); }

// ---------------------------------------------------------------------------------------------
// Scoring.

void MainManager::UpdateScore() {
  const int mode = MainMenuManager::modeIndex;
  const int level = MainMenuManager::LevelNum;
  // Modes 0, 4 and 5 show points against the level's target, and mode 1 shows a bare score because
  // it has none. Modes 2 and 3 match neither branch and leave the score texts as they are.
  if (mode == 0 || mode == 4 || mode == 5) {
    const std::string text = PointsOfTarget(pointsScored, pointsToScore, level);
    SetText(scoreText, text);
    // The first three career levels are won by kills, not points: "To win" counts those.
    const bool byKills = mode == 0 && level >= 0 && level <= 2 && static_cast<std::size_t>(level) < careerModeLevels.size() &&
                         careerModeLevels[static_cast<std::size_t>(level)].enemiesToKill > 0;
    // With 3 robots killed out of 10 this reads "3 / 10 robots", while scoreText still shows the
    // points.
    SetText(SecondaryObjectiveText,
            byKills ? engine::FormatInt(totalRobotsKilled) + " / " +
                          engine::FormatInt(careerModeLevels[static_cast<std::size_t>(level)].enemiesToKill) + " robots"
                    : text);
    SetText(modeNameText, mode == 0 ? "Robot War Mode" : mode == 4 ? "Winter Mode" : "Gun War Mode");
  } else if (mode == 1) {
    const std::string text = "Score = " + engine::FormatInt(pointsScored);
    SetText(scoreText, text);
    SetText(SecondaryObjectiveText, text);
    SetText(modeNameText, "Survival Mode");
  }
  SetText(coinsText, engine::FormatInt(Store().GetInt(PrefKeys::CashEarned, 500)));
  SetText(diamondsText, engine::FormatInt(Store().AddIntSaturating(PrefKeys::DiamondsEarned, 1, 0)));
}

void MainManager::EndOfLevelByPoints() {
  const int level = MainMenuManager::LevelNum;
  // Past the configured levels there is no target, so points alone never end the level.
  if (level < 0 || static_cast<std::size_t>(level) >= pointsToScore.size()) return;
  // The test is "at least", because points come in steps that can jump over a target: with 1200 to
  // reach, kills give 500, 1000 and then 1500. Later scores pass it too, so LevelCompleted can be
  // started more than once and has to tolerate that.
  if (pointsScored >= pointsToScore[static_cast<std::size_t>(level)]) StartSequence(LevelCompleted());
}

void MainManager::ScoreFeedback(const Object& text) {
  if (engine::AudioSource* sound = explosionSound.Get()) sound->Play();
  Show(text, true);
}

void MainManager::EnemyKilled(int _coinsEarned) {
  // Both counters move before UpdateScore and the win test, which read them. In mode 0 at level 3,
  // with a target of 1000, the second kill ends the level.
  totalRobotsKilled += 1;
  pointsScored += 500;
  CoinsEarned(_coinsEarned);
  UpdateScore();
  // Mode 1 matches none of the branches below: in survival a kill adds to the score but does not
  // end the level.
  const int mode = MainMenuManager::modeIndex;
  const int level = MainMenuManager::LevelNum;
  if (mode == 0 && level >= 0 && level <= 2) {
    engine::Contained("MainManager EnemyKilled", [&] {
      if (totalRobotsKilled == At(careerModeLevels, level).enemiesToKill) StartSequence(LevelCompleted());
    });
  } else if (mode == 0 || mode == 5 || mode == 3 || mode == 4) {
    // Mode 0 gets here only with a level outside 0 to 2. A negative one has no target, and
    // EndOfLevelByPoints returns at once.
    EndOfLevelByPoints();
  } else if (mode == 2) {
    if (pointsScored >= pointsToScoreMissionMode) StartSequence(LevelCompletedMissionMode());
  }
  ScoreFeedback(enemyKilledText);
}

void MainManager::SquidDestroyed() {
  totalRobotsKilled += 1;
  // Squids share the robot counter with EnemyKilled. The empty handle stands for no feedback text.
  ScoreDestruction({});
}

void MainManager::CarDestroyed() {
  totalCarsDestroyed += 1;
  ScoreDestruction(carDestroyedText);
}

// Squids and cars score alike once counted: 200 points and 100 coins, then the points rule (the
// mission rule in missions), then the feedback.
void MainManager::ScoreDestruction(const Object& feedback) {
  pointsScored += 200;
  CoinsEarned(100);
  UpdateScore();
  const int mode = MainMenuManager::modeIndex;
  if (mode == 0 || mode == 3 || mode == 4) {
    EndOfLevelByPoints();
  } else if (mode == 2 && pointsScored >= pointsToScoreMissionMode) {
    StartSequence(LevelCompletedMissionMode());
  }
  ScoreFeedback(feedback);
}

void MainManager::CoinsEarned(int val) {
  // The label takes the balance the store returns after adding, so it shows what was saved. With
  // nothing stored yet, 100 coins on top of the default 500 read 600. Near the limit of int the
  // sum stops there instead of wrapping round.
  SetText(coinsText, engine::FormatInt(Store().AddIntSaturating(PrefKeys::CashEarned, val, 500)));
}

void MainManager::DiamondsEarned(int val) {
  SetText(diamondsText, engine::FormatInt(Store().AddIntSaturating(PrefKeys::DiamondsEarned, val, 0)));
}

void MainManager::GunUpgraded() {
  Show(gunUpgrade, true);
  if (engine::SceneObject* o = gunUpgrade.Get()) {
    if (auto* anim = o->GetComponent<kits::UiPanelAnimation>()) anim->PlayIn();
  }
}

void MainManager::DevReportKill() {
  if (developerTools) EnemyKilled(100);
}

void MainManager::ReducePlayerHealth(float val) {
  if (engine::Slider* slider = PlayerHealthObj.Get()) slider->SetValue(slider->Value() - val);
  // The slider is the HUD's one health bar, the forms' shared life: the loss is the form's
  // too, so that the bar, the damage receivers and the other forms agree.
  if (engine::SceneObject* form = PlayerLookup::Tagged()) {
    if (auto* kit = form->GetComponent<kits::CharacterHealth>()) kit->ChangeHealth(-val);
  }
  // carHealth is a count of its own, starting at 100, and it decides the failure, not the slider.
  // Three hits of 40 take it to 60, 20 and -20; the third starts failedActive, and so does each
  // further hit, which is why the level's end is decided only once.
  carHealth -= val;
  if (carHealth <= 0.0f) StartSequence(failedActive());
}

void MainManager::highJump() {
  if (engine::SceneObject* robot = CurrentRobot()) {
    if (auto* controller = robot->GetComponent<kits::ThirdPersonController>()) {
      if (engine::Animator* a = controller->GetAnimator()) a->SetTrigger("SuperPower");
    }
  }
  // The fade panel opens even when no robot, controller or animator was found.
  Show(fadePanel, true);
}

void MainManager::FireBallUp() {
  if (engine::SceneObject* robot = CurrentRobot()) {
    if (auto* controller = robot->GetComponent<kits::ThirdPersonController>()) {
      // Names the state to play, where highJump sets a trigger, so the robot's animator has to
      // hold a state called Attack7.
      if (engine::Animator* a = controller->GetAnimator()) a->Play("Attack7");
    }
  }
  Show(fadePanel, true);
}

void MainManager::PlayAudio(int val) {
  engine::AudioSource* sound = miniGunSound.Get();
  if (sound == nullptr) return;
  // val works as a switch: 0 stops the sound, and any other value, negative ones included, starts
  // it.
  if (val != 0) {
    sound->Play();
  } else {
    sound->Stop();
  }
}

void MainManager::OnFrame() {
  if (kits::CarSceneManager* cars = kits::CarSceneManager::Instance()) {
    kits::CarController* vehicle = cars->ActivePlayerVehicle();
    engine::Text* text = vehicleSpeedText.Get();
    // A hidden speedometer is skipped, which saves building its text every frame.
    if (vehicle != nullptr && text != nullptr && text->Owner().IsActiveInHierarchy()) {
      // How fast, not which way: rolling back reads like driving on. Rounded half to even.
      const long kmh = std::lround(std::nearbyint(std::abs(vehicle->SpeedKmh())));
      // In the default rounding mode -12.5 reads 12km/h and 13.5 reads 14km/h. nearbyint does the
      // rounding; lround then only converts a whole number.
      text->SetText(engine::FormatInt(kmh) + "km/h");
    }
  }
  if (gameInitialized_) ReadFormKeys();
  // Crowds steer finest round the player's form.
  if (engine::NavMesh* nav = engine::NavMesh::Find()) {
    // The robot has no row in the form table, so it is sorted out first; a state without a row
    // falls back to the robot as well. Find is used rather than Need because this runs every
    // frame, and a form whose object is missing should give an empty focus, not a failure.
    const FormDefinition* form = currentState == playerstate::robot ? nullptr : FindForm(currentState);
    nav->Crowd().SetFocus(form != nullptr ? form->form.Find(*this) : CurrentRobot());
  }
}

// ---------------------------------------------------------------------------------------------

// Buttons bind to the operations themselves (the city HUD names them in code); only the
// delayed calls are reached by name.
void MainManager::ExposeOperations() {
  // The name has to match the string used by the delayed call exactly, since the compiler can't
  // check it; renaming the method alone leaves this string behind.
  ExposeMethod("hideMissionObj", [this] { hideMissionObj(); });
}

}  // namespace game

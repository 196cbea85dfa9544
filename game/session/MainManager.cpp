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
#include "game/combat/EquipWeapon.h"
#include "game/combat/PowersHandler.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/session/HandleMapIcons.h"
#include "game/shell/DataController.h"
#include "game/shell/MainMenuManager.h"
#include "game/shell/PlayerSelection.h"
#include "game/shell/PrefKeys.h"
#include "kits/car_physics/CarCamera.h"
#include "kits/car_physics/CarController.h"
#include "kits/car_physics/CarSceneManager.h"
#include "kits/minimap/Minimap.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/ThirdPersonController.h"
#include "kits/touch_controls/TouchControls.h"
#include "kits/tween/Tweener.h"
#include "kits/ui_animation/UiPanelAnimation.h"

namespace game {

using engine::At;

engine::Handle<MainManager> MainManager::instance;
bool MainManager::developerTools = false;

namespace {

constexpr float kPauseTimeScale = 0.00001f;
constexpr const char* kAllAudioSources = "All Audio Sources";
constexpr const char* kPointerKey = "Pointer";
constexpr const char* kHighScoreKey = "HighScore";

engine::PersistentStore& Store() { return engine::PersistentStore::Current(); }

// Configured objects may be left unset by a scene; showing or hiding nothing is no error.
void Show(const MainManager::Object& o, bool shown) {
  if (engine::SceneObject* obj = o.Get()) obj->SetActive(shown);
}

void ShowAll(const MainManager::Objects& objects, bool shown) {
  for (const auto& o : objects) Show(o, shown);
}

bool IsShown(const MainManager::Object& o) {
  engine::SceneObject* obj = o.Get();
  return obj != nullptr && obj->IsActiveInHierarchy();
}

void SetText(const MainManager::TextRef& text, std::string value) {
  if (engine::Text* t = text.Get()) t->SetText(std::move(value));
}

void Dress(const engine::Handle<engine::Renderer>& renderer, const MainManager::Materials& materials) {
  if (engine::Renderer* r = renderer.Get(); r != nullptr && !materials.empty()) r->SetMaterials(materials);
}

void DressAll(const MainManager::Renderers& renderers, const MainManager::Materials& materials) {
  for (const auto& r : renderers) Dress(r, materials);
}

void PlaceAt(engine::SceneObject& o, const engine::Vector3& position, const engine::Quaternion& rotation) {
  o.GetTransform().SetPositionAndRotation(position, rotation);
}

// The transitions face where the form faced: its heading about the vertical axis.
engine::Quaternion Heading(const engine::Transform& t) {
  return engine::EulerToQuaternion(engine::Vector3(0.0f, t.EulerAngles().y, 0.0f));
}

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
  engine::Time::SetTimeScale(1.0f);
}

void MainManager::OnSceneStart() {
  engine::Device* device = engine::Device::Find();
  if (device != nullptr && !device->IsNetworkReachable()) Show(bannerImage, false);
  if (isEditor) {
    MainMenuManager::modeIndex = testMode;
    PlayerSelection::selectedPlayerIndex = testPlayer;
    PlayerSelection::selectedSkinIndex = testSkinIndex;
  }
  ApplySkin();
  UpdateScore();
  SetText(coinsText, engine::FormatInt(Store().GetInt(PrefKeys::CashEarned, 500)));
  SetText(diamondsText, engine::FormatInt(Store().GetInt(PrefKeys::DiamondsEarned, 0)));
  const int mode = MainMenuManager::modeIndex;
  const int level = MainMenuManager::LevelNum;
  if (mode == 0 && level >= 0 && level <= 2) {
    if (engine::Image* image = _objectiveImage.Get()) image->SetSprite(At(careerModeLevels, level)._objectiveSprite);
  }
  if (kits::ThirdPersonCamera* cam = robotCam.Get()) cam->Owner().SetActive(false);
  if (mode == 0 && level == 0 && shootingBtn) {
    kits::Tweener::Scale(*shootingBtn, 1.05f, 0.75f).SetLoops(-1, kits::Tween::LoopType::Yoyo).SetTarget(shootingBtn.Get());
  }
  SetText(levelNumberText, engine::FormatInt(level + 1));
  Show(At(playersControls, RobotModel()), true);
}

void MainManager::ApplySkin() {
  const int skin = Skin();
  if (skin < 0 || skin > 3) return;
  const Materials* robot[] = {&robotMatOne, &robotMatTwo, &robotMatThree, &robotMatFour};
  const Materials* jet[] = {&jetMat1, &jetMat2, &jetMat3, &jetMat4};
  const Materials* car[] = {&carMat1, &carMat2, &carMat3, &carMat4};
  const Materials* truck[] = {&monsterTruckMat1, &monsterTruckMat2, &monsterTruckMat3, &monsterTruckMat4};
  const Materials* octo[] = {&octopusMat1, &octopusMat2, &octopusMat3, &octopusMat4};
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
  for (const auto& m : flyingCarMat) {
    if (m) m->SetColor(flying[skin]);
  }
}

// ---------------------------------------------------------------------------------------------
// Mode set-up and the objective.

void MainManager::InitializeGame() {
  engine::SceneObject& robot = *At(Robot, RobotModel());
  robot.SetActive(true);
  currentState = playerstate::robot;
  gameInitialized_ = true;
  if (kits::Minimap* map = kits::Minimap::Instance()) map->SetPlayer(&robot.GetTransform());
  AnalyticsManager* analytics = AnalyticsManager::Instance();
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
      if (level >= 0 && level <= 2) SetText(objetciveText, At(careerModeLevels, level).objcetive);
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
      if (PowersHandler* powers = robot.GetComponentInChildren<PowersHandler>(true)) {
        Show(powers->playerMiniGunRight, false);
        Show(powers->playerMiniGunLeft, false);
      }
      SetText(objetciveText, "Shoot and destroy everything to earn required kill points!");
      SetText(modeNameText, "Gun War Mode");
      break;
    case 5:
      if (engine::Text* t = levelNumberText.Get()) {
        if (engine::Transform* parent = t->GetTransform().Parent()) parent->Owner().SetActive(false);
      }
      if (analytics != nullptr) analytics->ModeStart("MechBattle_Mode");
      break;
    default:
      break;
  }
}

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
  // Closed while still in the air, the panel leaves the controls to its own timer, which runs
  // again after the landing: a transformation started before the robot is in play would be torn
  // apart by InitializeGame().
  if (currentState == playerstate::robot && gameInitialized_) EnableRobotCanvas();
  if (MainMenuManager::modeIndex != 4) {
    if (SkyDiveManager* sky = SkyDiveManager::instance.Get()) sky->EnableSquidFightingArea();
  }
}

engine::Sequence MainManager::hideObjectiveWindow() {
  co_await engine::WaitSeconds{3.0};
  DisableObjectivePanel();
}

void MainManager::OK() { Show(ObjectivePanel, false); }
void MainManager::HideSecondObj() { Show(SecondaryObjective, false); }

// ---------------------------------------------------------------------------------------------
// Scoring.

void MainManager::UpdateScore() {
  const int mode = MainMenuManager::modeIndex;
  const int level = MainMenuManager::LevelNum;
  if (mode == 0 || mode == 4 || mode == 5) {
    const std::string text = PointsOfTarget(pointsScored, pointsToScore, level);
    SetText(scoreText, text);
    SetText(SecondaryObjectiveText, text);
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
  if (pointsScored >= pointsToScore[static_cast<std::size_t>(level)]) StartSequence(LevelCompleted());
}

void MainManager::ScoreFeedback(const Object& text) {
  if (engine::AudioSource* sound = explosionSound.Get()) sound->Play();
  Show(text, true);
}

void MainManager::EnemyKilled(int _coinsEarned) {
  totalRobotsKilled += 1;
  pointsScored += 500;
  CoinsEarned(_coinsEarned);
  UpdateScore();
  const int mode = MainMenuManager::modeIndex;
  const int level = MainMenuManager::LevelNum;
  if (mode == 0 && level >= 0 && level <= 2) {
    if (totalRobotsKilled == At(careerModeLevels, level).enemiesToKill) StartSequence(LevelCompleted());
  } else if (mode == 0 || mode == 5 || mode == 3 || mode == 4) {
    EndOfLevelByPoints();
  } else if (mode == 2) {
    if (pointsScored >= pointsToScoreMissionMode) StartSequence(LevelCompletedMissionMode());
  }
  ScoreFeedback(enemyKilledText);
}

void MainManager::SquidDestroyed() {
  totalRobotsKilled += 1;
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
  carHealth -= val;
  if (carHealth <= 0.0f) StartSequence(failedActive());
}

void MainManager::highJump() {
  if (engine::SceneObject* robot = CurrentRobot()) {
    if (auto* controller = robot->GetComponent<kits::ThirdPersonController>()) {
      if (engine::Animator* a = controller->GetAnimator()) a->SetTrigger("SuperPower");
    }
  }
  Show(fadePanel, true);
}

void MainManager::FireBallUp() {
  if (engine::SceneObject* robot = CurrentRobot()) {
    if (auto* controller = robot->GetComponent<kits::ThirdPersonController>()) {
      if (engine::Animator* a = controller->GetAnimator()) a->Play("Attack7");
    }
  }
  Show(fadePanel, true);
}

void MainManager::PlayAudio(int val) {
  engine::AudioSource* sound = miniGunSound.Get();
  if (sound == nullptr) return;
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
    if (vehicle != nullptr && text != nullptr && text->Owner().IsActiveInHierarchy()) {
      // Rounded half to even; a car rolling back at a crawl reads 0, not -0.
      const long kmh = std::lround(std::nearbyint(vehicle->SpeedKmh()));
      text->SetText(engine::FormatInt(kmh) + "km/h");
    }
  }
  // Keyboard shortcuts, each only from the robot or its own form: from any other form a
  // second form would start while the first stays shown.
  if (kits::TouchControls::GetKeyDown("T")) {
    if (currentState == playerstate::monsterTruck) {
      TransformToRobot();
    } else if (currentState == playerstate::robot) {
      TransformToCar();
    }
  }
  if (kits::TouchControls::GetKeyDown("Y")) {
    if (currentState == playerstate::dragon) {
      TransformToRobot();
    } else if (currentState == playerstate::robot) {
      TransformToDragon();
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Helpers shared by the forms.

void MainManager::ShowInterstitial(const char* placement) {
  AdManager* ads = AdManager::Instance();
  if (ads == nullptr) return;
  ads->AdLocation(std::string(placement));
  ads->Show_InterstitialAd();
}

void MainManager::CustomEvent(const char* name) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->CustomEvent(name);
}

void MainManager::DetachRobotCamera() {
  kits::ThirdPersonCamera& cam = *robotCam;
  cam.Owner().SetActive(false);
  cam.GetTransform().SetParent(nullptr);
}

void MainManager::RobotCameraOn() {
  kits::ThirdPersonCamera& cam = *robotCam;
  cam.Owner().SetActive(true);
  if (kits::CarCamera* vc = vehicleCam.Get()) vc->SetEnabled(false);
  cam.SetEnabled(true);
}

void MainManager::VehicleCameraOn(engine::SceneObject& form) {
  kits::ThirdPersonCamera& cam = *robotCam;
  cam.Owner().SetActive(true);
  cam.SetEnabled(false);
  kits::CarCamera& vc = *vehicleCam;
  vc.SetPlayerCar(form.GetComponentInChildren<kits::CarController>(true));
  vc.Owner().SetActive(true);
  vc.SetEnabled(true);
}

void MainManager::Follow(engine::SceneObject* form) {
  if (form == nullptr) return;
  if (kits::Minimap* map = kits::Minimap::Instance()) map->SetPlayer(&form->GetTransform());
  UpdateAIPlayer(&form->GetTransform());
}

void MainManager::PlayMusic(const std::shared_ptr<const engine::AudioClip>& clip) {
  engine::AudioSource* music = mainAudioSource.Get();
  if (music == nullptr || !clip) return;
  music->clip = clip;
  music->Play();
}

void MainManager::ArriveAsRobot() {
  RobotCameraOn();
  DisableCanvases();
  engine::SceneObject& robot = *At(Robot, RobotModel());
  robot.SetActive(true);
  Follow(&robot);
  EnableRobotCanvas();
  PlayMusic(robotClip);
}

void MainManager::UpdateAIPlayer(engine::Transform* t) {
  if (AIContoller* manager = AIContoller::manager.Get()) manager->player = t != nullptr ? &t->Owner() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Canvas switches.

void MainManager::DisableCanvases() {
  Show(robotCanvas, false);
  Show(carCanvas, false);
  Show(dragonCanvas, false);
  Show(flyingCarCanvas, false);
}

void MainManager::EnableRobotCanvas() {
  Show(carCanvas, false);
  Show(robotCanvas, true);
  if (engine::SceneObject* canvas = robotCanvas.Get()) {
    engine::Transform& first = canvas->GetTransform().GetChild(0);
    first.GetChild(0).Owner().SetActive(true);
  }
  Show(dragonCanvas, false);
}

void MainManager::EnableCarCanvas() {
  Show(carCanvas, true);
  Show(robotCanvas, false);
  Show(dragonCanvas, false);
}

void MainManager::EnableDinoCanvas() {
  Show(carCanvas, false);
  Show(robotCanvas, false);
  Show(DinoCanvas, true);
}

void MainManager::EnableDragonCanvas() {
  DisableCanvases();
  Show(robotCanvas, true);
  Show(robotControls, false);
  Show(dragonCanvas, true);
  if (dragonCamera && robotCam) dragonCamera->GetTransform().SetPosition(robotCam->GetTransform().Position());
}

// ---------------------------------------------------------------------------------------------
// Robot to a form.

void MainManager::TransformToCar() {
  engine::SceneObject& robot = *At(Robot, RobotModel());
  DetachRobotCamera();
  Show(robotCanvas, false);
  Show(fadePanel, true);
  currentState = playerstate::monsterTruck;
  const engine::Transform& r = robot.GetTransform();
  engine::SceneObject& truck = *At(Car, Skin());
  PlaceAt(truck, r.Position() + engine::Vector3(0.0f, 2.0f, 0.0f), r.Rotation());
  engine::SceneObject& transition = *robotToMonsterTruck;
  PlaceAt(transition, r.Position(), r.Rotation());
  transition.SetActive(true);
  robot.SetActive(false);
  CustomEvent("Transform_ToTruck");
}

void MainManager::ShowCarFromRobot() {
  Show(robotToMonsterTruck, false);
  engine::SceneObject& truck = *At(Car, Skin());
  truck.SetActive(true);
  VehicleCameraOn(truck);
  Follow(&truck);
  EnableCarCanvas();
  PlayMusic(carClip);
}

void MainManager::TransformToDragon() {
  engine::SceneObject& robot = *At(Robot, RobotModel());
  DetachRobotCamera();
  Show(robotCanvas, false);
  DisableCanvases();
  Show(fadePanel, true);
  currentState = playerstate::dragon;
  engine::SceneObject& d = *dragon;
  d.GetTransform().SetPosition(robot.GetTransform().Position());
  engine::SceneObject& transition = *robotToJet;
  PlaceAt(transition, d.GetTransform().Position(), Heading(robot.GetTransform()));
  robot.SetActive(false);
  transition.SetActive(true);
  DestroyAllCars();
  CustomEvent("Transform_ToJet");
}

void MainManager::ShowDragonFromRobot() {
  EnableDragonCanvas();
  DragonTutorialEnable();
  engine::SceneObject& d = *dragon;
  if (engine::SceneObject* cam = dragonCamera.Get()) {
    cam->GetTransform().Rotate(engine::Vector3(0.0f, 1.0f, 0.0f), 200.0f);
    cam->GetTransform().SetPosition(d.GetTransform().Position());
    cam->SetActive(true);
  }
  d.GetTransform().SetPosition(d.GetTransform().Position() + engine::Vector3(0.0f, 4.0f, 0.0f));
  Show(robotToJet, false);
  d.SetActive(true);
  if (kits::ThirdPersonCamera* cam = robotCam.Get()) {
    cam->SetEnabled(false);
    cam->Owner().SetActive(false);
  }
  Follow(&d);
  PlayMusic(busClip);
}

void MainManager::TransformToCarTwo() {
  const int model = RobotModel();
  engine::SceneObject& robot = *At(Robot, model);
  DetachRobotCamera();
  Show(robotCanvas, false);
  Show(fadePanel, true);
  currentState = playerstate::car;
  const engine::Transform& r = robot.GetTransform();
  engine::SceneObject& car = *At(CarTwo, model);
  car.GetTransform().SetPosition(r.Position() + engine::Vector3(0.0f, 1.0f, 0.0f));
  if (model == 1) {
    ShowCarTwoFromRobot();
  } else {
    engine::SceneObject& transition = *At(robotToCar, model);
    PlaceAt(transition, r.Position(), r.Rotation());
    transition.SetActive(true);
  }
  robot.SetActive(false);
  CustomEvent("Transform_ToCar");
}

void MainManager::ShowCarTwoFromRobot() {
  const int model = RobotModel();
  robotCam->Owner().SetActive(true);
  if (model == 0) Show(At(robotToCar, model), false);
  engine::SceneObject& car = *At(CarTwo, model);
  car.SetActive(true);
  VehicleCameraOn(car);
  Follow(&car);
  EnableCarCanvas();
  PlayMusic(carClip);
}

void MainManager::TransformToOctopus() {
  engine::SceneObject& robot = *At(Robot, RobotModel());
  DetachRobotCamera();
  Show(robotControls, false);
  Show(fadePanel, true);
  currentState = playerstate::octopus;
  const engine::Transform& r = robot.GetTransform();
  PlaceAt(*octopus, r.Position(), r.Rotation());
  engine::SceneObject& transition = *robotToOctopus;
  PlaceAt(transition, r.Position(), r.Rotation());
  robot.SetActive(false);
  transition.SetActive(true);
  CustomEvent("Transform_ToOctopus");
}

void MainManager::ShowOctopusFromRobot() {
  Show(robotToOctopus, false);
  Show(octopusControls, true);
  engine::SceneObject& o = *octopus;
  o.SetActive(true);
  kits::ThirdPersonCamera& cam = *robotCam;
  cam.Owner().SetActive(true);
  cam.SetTarget(&o.GetTransform());
  Follow(&o);
}

void MainManager::TransformToDino() {
  const int model = RobotModel();
  engine::SceneObject& robot = *At(Robot, model);
  currentState = playerstate::Dino;
  robotCam->Owner().SetActive(true);
  DisableCanvases();
  Show(jetToRobot, false);
  robot.SetActive(false);
  if (kits::CarCamera* vc = vehicleCam.Get()) vc->SetEnabled(false);
  robotCam->SetEnabled(true);
  if (model >= 0 && static_cast<std::size_t>(model) < robotToDino.size()) Follow(robotToDino[static_cast<std::size_t>(model)].Get());
  PlayMusic(robotClip);
  ShowDinoFromRobot();
  CustomEvent("Transform_ToDino");
}

void MainManager::ShowDinoFromRobot() {
  const int model = RobotModel();
  robotCam->Owner().SetActive(false);
  Show(robotToMonsterTruck, false);
  if (model >= 0 && static_cast<std::size_t>(model) < robotToDino.size()) Show(robotToDino[static_cast<std::size_t>(model)], false);
  engine::SceneObject& dino = *Dino;
  if (engine::SceneObject* robot = CurrentRobot()) {
    dino.GetTransform().SetPosition(robot->GetTransform().Position() + engine::Vector3(0.0f, 1.0f, 0.0f));
  }
  dino.SetActive(true);
  Show(DinoCam, true);
  Follow(&dino);
  EnableDinoCanvas();
  PlayMusic(carClip);
}

// ---------------------------------------------------------------------------------------------
// Back to the robot.

void MainManager::TransformToRobot() {
  const int model = RobotModel();
  engine::SceneObject& robot = *At(Robot, model);
  DetachRobotCamera();
  Show(fadePanel, true);
  if (Skin() >= 0 && static_cast<std::size_t>(Skin()) < Car.size()) Show(Car[static_cast<std::size_t>(Skin())], false);
  Show(At(CarTwo, model), false);
  Show(dragon, false);
  engine::Transform& r = robot.GetTransform();
  switch (currentState) {
    case playerstate::monsterTruck: {
      Show(carCanvas, false);
      r.SetPosition(At(Car, Skin())->GetTransform().Position());
      engine::SceneObject& transition = *monsterTruckToRobot;
      transition.GetTransform().SetPosition(r.Position());
      transition.SetActive(true);
      break;
    }
    case playerstate::dragon: {
      Show(dragonCanvas, false);
      Show(dragonCamera, false);
      engine::Log::Info("Dragon to robot clicked");
      engine::SceneObject& d = *dragon;
      r.SetPosition(d.GetTransform().Position());
      engine::SceneObject& transition = *jetToRobot;
      PlaceAt(transition, r.Position(), Heading(d.GetTransform()));
      transition.SetActive(true);
      break;
    }
    case playerstate::car: {
      Show(carCanvas, false);
      r.SetPosition(At(CarTwo, model)->GetTransform().Position());
      if (model == 1) {
        showRobotFromCarTwo();
      } else {
        engine::SceneObject& transition = *At(carToRobot, model);
        transition.GetTransform().SetPosition(r.Position());
        transition.SetActive(true);
      }
      break;
    }
    case playerstate::octopus: {
      Show(octopusControls, false);
      engine::SceneObject& o = *octopus;
      o.SetActive(false);
      r.SetPosition(o.GetTransform().Position());
      engine::SceneObject& transition = *octopusToRobot;
      transition.GetTransform().SetPosition(r.Position());
      transition.SetActive(true);
      break;
    }
    case playerstate::Dino: {
      Show(DinoCanvas, false);
      engine::SceneObject& dino = *Dino;
      dino.SetActive(false);
      r.SetPosition(dino.GetTransform().Position());
      ShowRobotFromDino();
      break;
    }
    case playerstate::robot:
    case playerstate::flyingCar:
      break;
  }
  currentState = playerstate::robot;
  DestroyAllCars();
}

void MainManager::showRobotFromCar() {
  Show(monsterTruckToRobot, false);
  ArriveAsRobot();
}

void MainManager::showRobotFromDragon() {
  Show(jetToRobot, false);
  ArriveAsRobot();
}

void MainManager::showRobotFromCarTwo() {
  const int model = RobotModel();
  if (model == 0) Show(At(carToRobot, model), false);
  ArriveAsRobot();
}

void MainManager::ShowRobotFromOctopus() {
  kits::ThirdPersonCamera& cam = *robotCam;
  cam.Owner().SetActive(true);
  Show(octopusToRobot, false);
  Show(robotControls, true);
  engine::SceneObject& robot = *At(Robot, RobotModel());
  robot.SetActive(true);
  cam.SetTarget(&robot.GetTransform());
  Follow(&robot);
  PlayMusic(robotClip);
}

void MainManager::ShowRobotFromDino() {
  const int model = RobotModel();
  Show(DinoCam, false);
  Show(DinoCanvas, false);
  kits::ThirdPersonCamera& cam = *robotCam;
  cam.Owner().SetActive(true);
  if (model >= 0 && static_cast<std::size_t>(model) < DinoToRobot.size()) Show(DinoToRobot[static_cast<std::size_t>(model)], false);
  Show(robotCanvas, true);
  Show(robotControls, true);
  engine::SceneObject& robot = *At(Robot, model);
  robot.SetActive(true);
  cam.SetTarget(&robot.GetTransform());
  Follow(&robot);
  PlayMusic(robotClip);
}

// ---------------------------------------------------------------------------------------------
// The flying car, the truck toggle and the dragon's hints.

void MainManager::TransformToFlyingCar() {
  const int model = RobotModel();
  if (kits::CarCamera* vc = vehicleCam.Get()) {
    vc->SetEnabled(false);
    vc->Owner().SetActive(false);
  }
  Show(flyingCarCamera, true);
  DisableCanvases();
  engine::SceneObject& car = *At(CarTwo, model);
  engine::SceneObject& flying = *flyingCar;
  PlaceAt(flying, car.GetTransform().Position(), car.GetTransform().Rotation());
  car.SetActive(false);
  flying.SetActive(true);
  if (engine::Animator* a = flyingCarAnimator.Get()) {
    a->SetSpeed(1.0f);
    a->Play("HeliCarAnim");
  }
  Show(robotCanvas, true);
  Show(robotControls, false);
  Show(flyingCarCanvas, true);
}

void MainManager::TransformToNormalCar() {
  if (engine::Animator* a = flyingCarAnimator.Get()) a->Play("HeliCarAnim_Reverse");
}

void MainManager::OnTransformToNormalCarComplete() {
  engine::SceneObject& car = *At(CarTwo, RobotModel());
  engine::SceneObject& flying = *flyingCar;
  PlaceAt(car, flying.GetTransform().Position(), flying.GetTransform().Rotation());
  flying.SetActive(false);
  car.SetActive(true);
  Show(flyingCarCamera, false);
  if (kits::CarCamera* vc = vehicleCam.Get()) {
    vc->Owner().SetActive(true);
    vc->SetEnabled(true);
  }
  DisableCanvases();
  Show(flyingCarCanvas, false);
  Show(carCanvas, true);
}

void MainManager::TransformFunction() {
  Show(blackPanel, true);
  StartSequence(Hide());
  if (currentState == playerstate::monsterTruck) {
    TransformToRobot();
  } else {
    TransformToCar();
  }
}

engine::Sequence MainManager::Hide() {
  co_await engine::WaitSeconds{0.5};
  Show(blackPanel, false);
}

void MainManager::DragonTutorialEnable() {
  Store().SetInt(kPointerKey, 1);
  Show(pointerFlyActivate, true);
  Show(pointerFlyUp, true);
}

// ---------------------------------------------------------------------------------------------
// Level end.

engine::Sequence MainManager::LevelCompleted() {
  co_await engine::WaitSeconds{1.0};
  if (isPlayed || levelEnded) co_return;
  isPlayed = true;
  levelEnded = true;
  Show(hud, false);
  Show(victoryTemplate, true);
  if (kits::ThirdPersonCamera* cam = robotCam.Get()) cam->Owner().SetActive(false);
  if (engine::SceneObject* robot = CurrentRobot()) robot->SetActive(false);
  Show(dragon, false);
  if (Skin() >= 0 && static_cast<std::size_t>(Skin()) < Car.size()) Show(Car[static_cast<std::size_t>(Skin())], false);
  if (engine::AudioSource* music = mainAudioSource.Get()) music->Stop();
  DisableCanvases();
  if (MainMenuManager::modeIndex == 4) {
    co_await engine::WaitSeconds{7.0};
  } else {
    if (engine::SceneObject* v = victoryTemplate.Get()) {
      if (auto* animator = v->GetComponent<engine::Animator>()) animator->SetInteger("Victory", engine::Random::Range(0, 4));
    }
    co_await engine::WaitSeconds{3.0};
  }
  LevelCompletedCustom();
}

void MainManager::LevelCompletedCustom() {
  if (isCompleted) return;
  levelEnded = true;
  DisableCanvases();
  Show(CompletedPanel, true);
  HideNextOnLastLevel();
  engine::Time::SetTimeScale(0.0f);
  const int mode = MainMenuManager::modeIndex;
  const int level = MainMenuManager::LevelNum;
  const char* progressKey = mode == 0 ? PrefKeys::LevelsCompleted
                            : mode == 3 ? PrefKeys::LevelsCompleted1
                            : mode == 4 ? PrefKeys::LevelsCompleted4
                                        : nullptr;
  if (progressKey != nullptr && Store().GetInt(progressKey, 0) <= level) Store().SetInt(progressKey, level + 1);
  AnalyticsManager* analytics = AnalyticsManager::Instance();
  if (mode == 0 && analytics != nullptr) analytics->LevelComplete("Carreer_Mode", level + 1);
  if (mode == 3 || mode == 4) {
    if (engine::SceneObject* robot = CurrentRobot()) {
      if (auto* weapon = robot->GetComponentInChildren<EquipWeapon>(true)) {
        if (weapon->itemManager) weapon->itemManager->LeaveEquippedItem(0, false);
      }
    }
    Show(aimCanvas, false);
  }
  if (analytics != nullptr && mode == 5) analytics->ModeCompleted("MechBattle_Mode");
  if (analytics != nullptr && mode == 1) analytics->ModeCompleted("Survival_Mode");
  isCompleted = true;
  Store().AddIntSaturating(PrefKeys::CashEarned, pointsScored, 500);
  SetText(rewardText, engine::FormatInt(pointsScored));
  if (CreateAI* ai = AiCreateScript.Get()) {
    ai->createVehicles = false;
    ai->createHumans = false;
  }
  DestroyAllCars();
  if (engine::SceneObject* audio = engine::FindObject(kAllAudioSources)) audio->SetActive(false);
  ShowInterstitial("Interstitial_LevelComplete");
}

void MainManager::LevelFailed() { StartSequence(failedActive()); }

engine::Sequence MainManager::failedActive() {
  if (isFailed) co_return;
  isFailed = true;
  co_await engine::WaitSeconds{3.0};
  // A victory that already acted keeps the level: a failed run never shows over it.
  if (levelEnded) co_return;
  LevelFailedCustom();
}

void MainManager::LevelFailedCustom() {
  levelEnded = true;
  DisableCanvases();
  Show(failedPanel, true);
  HideNextOnLastLevel();
  const int mode = MainMenuManager::modeIndex;
  if (mode == 1) UPdateScoreTextSurvival();
  if (mode == 0) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
      analytics->LevelFailed("Carreer_Mode", MainMenuManager::LevelNum + 1);
    }
  }
  engine::Time::SetTimeScale(0.0f);
  if (engine::SceneObject* audio = engine::FindObject(kAllAudioSources)) audio->SetActive(false);
  ShowInterstitial("Interstitial_LevelFailed");
  Show(aimCanvas, false);
}

void MainManager::UPdateScoreTextSurvival() {
  if (engine::Text* t = scoreTextEnd.Get()) t->Owner().SetActive(true);
  if (engine::Text* t = highScoreText.Get()) t->Owner().SetActive(true);
  if (Store().GetInt(kHighScoreKey, 0) < pointsScored) {
    Store().SetInt(kHighScoreKey, pointsScored);
    Show(highScoreImage, true);
  }
  SetText(scoreTextEnd, "Score = " + engine::FormatInt(pointsScored));
  SetText(highScoreText, "High Score = " + engine::FormatInt(Store().GetInt(kHighScoreKey, 0)));
}

void MainManager::DestroyAllCars() {
  for (DestroySceneObject* actor : engine::FindObjectsOfType<DestroySceneObject>(true)) {
    engine::Destroy(&actor->Root());
  }
}

bool MainManager::IsLastLevel() const {
  return static_cast<std::size_t>(MainMenuManager::LevelNum) + 1 >= pointsToScore.size();
}

void MainManager::HideNextOnLastLevel() {
  if (IsLastLevel()) ShowAll(nextBtns, false);
}

void MainManager::Pause() {
  engine::Time::SetTimeScale(kPauseTimeScale);
  Show(pausePanel, true);
  if (engine::SceneObject* audio = engine::FindObject(kAllAudioSources)) {
    tempAudio = audio;
    audio->SetActive(false);
  }
  const int c = pauseBtnAdCounter++;
  if (c % 2 == 0) ShowInterstitial("Interstitial_Pause");
}

void MainManager::Resume() {
  engine::Time::SetTimeScale(1.0f);
  Show(pausePanel, false);
  if (engine::SceneObject* audio = tempAudio.Get()) {
    audio->SetActive(true);
    tempAudio.Reset();
  }
}

void MainManager::Restart() {
  engine::Time::SetTimeScale(1.0f);
  engine::AudioListener::SetVolume(1.0f);
  engine::Runtime::Current().Scenes().ReloadActive();
}

// The menu opens at normal speed, whatever pause or slow motion the level was in.
void MainManager::OpenMenu() {
  engine::Time::SetTimeScale(1.0f);
  engine::Runtime::Current().Scenes().Load(kMainMenuScene);
}

void MainManager::Home() {
  engine::AudioListener::SetVolume(1.0f);
  OpenMenu();
  CustomEvent("HomeButtonClick");
}

void MainManager::ModeSelectionBtn() {
  MainMenuManager::isModeSelectionScene = true;
  OpenMenu();
}

void MainManager::RobotSelectionBtn() {
  MainMenuManager::isRobotSelectionScene = true;
  OpenMenu();
  CustomEvent("RobotSelectionClick");
}

void MainManager::PlaneSelectionBtn() {
  MainMenuManager::isPlaneSelectionScene = true;
  OpenMenu();
}

void MainManager::Next() {
  // Past a mode's last level there is no level to load: the menu opens on the modes instead.
  if (IsLastLevel()) {
    ModeSelectionBtn();
    return;
  }
  MainMenuManager::LevelNum += 1;
  Show(loading, true);
  engine::Runtime::Current().Scenes().ReloadActive();
  engine::Time::SetTimeScale(1.0f);
  if (IsShown(CompletedPanel)) {
    ShowInterstitial("Interstitial_NextbtnCompletePanel");
  } else if (IsShown(failedPanel)) {
    ShowInterstitial("Interstitial_NextbtnFailPanel");
  }
}

void MainManager::acceptMission() {
  if (state == playerstate::robot && currentState != playerstate::robot) {
    TransformToRobot();
  } else if (state == playerstate::monsterTruck && currentState != playerstate::monsterTruck) {
    TransformToCar();
  } else if (state == playerstate::dragon) {
    engine::Log::Info("insiteBus");
    if (currentState != playerstate::dragon) TransformToDragon();
  }
  if (engine::SceneObject* markers = missionsObj.Get()) {
    if (auto* icons = markers->GetComponent<HandleMapIcons>()) icons->DisableIcons();
  }
  SetText(scoreText, engine::FormatInt(pointsScored) + "/" + engine::FormatInt(pointsToScoreMissionMode));
  Show(missionAssignPanel, false);
  Invoke("hideMissionObj", 0.3);
}

void MainManager::denyMission() { Show(missionAssignPanel, false); }

void MainManager::hideMissionObj() { Show(missionsObj, false); }

engine::Sequence MainManager::LevelCompletedMissionMode() {
  // Only the call that takes the flag shows the interstitial, after its wait: scores that
  // arrive meanwhile would each show one more.
  if (isMissionCompleted) co_return;
  isMissionCompleted = true;
  co_await engine::WaitSeconds{3.0};
  Show(completePanelMissionMode, true);
  Store().AddIntSaturating(PrefKeys::CashEarned, 1000, 500);
  engine::Time::SetTimeScale(0.0f);
  ShowInterstitial("Interstitial_MissionLevelCompleted");
}

void MainManager::NextMission() {
  isMissionCompleted = false;
  pointsScored = 0;
  engine::Time::SetTimeScale(1.0f);
  SetText(scoreText, "GetMission");
  pointsToScoreMissionMode = 1000000000;
  Show(completePanelMissionMode, false);
  Show(missionsObj, true);
  ShowInterstitial("Interstitial_NextMission");
}

// ---------------------------------------------------------------------------------------------

void MainManager::ExposeOperations() {
  const std::pair<const char*, void (MainManager::*)()> ops[] = {
      {"DisableObjectivePanel", &MainManager::DisableObjectivePanel},
      {"OK", &MainManager::OK},
      {"HideSecondObj", &MainManager::HideSecondObj},
      {"highJump", &MainManager::highJump},
      {"FireBallUp", &MainManager::FireBallUp},
      {"RopeRobot", &MainManager::RopeRobot},
      {"DevReportKill", &MainManager::DevReportKill},
      {"PoliceRobot", &MainManager::PoliceRobot},
      {"GunUpgraded", &MainManager::GunUpgraded},
      {"InitializeGame", &MainManager::InitializeGame},
      {"TransformToCar", &MainManager::TransformToCar},
      {"TransformToDragon", &MainManager::TransformToDragon},
      {"TransformToCarTwo", &MainManager::TransformToCarTwo},
      {"TransformToOctopus", &MainManager::TransformToOctopus},
      {"TransformToDino", &MainManager::TransformToDino},
      {"TransformToRobot", &MainManager::TransformToRobot},
      {"TransformToFlyingCar", &MainManager::TransformToFlyingCar},
      {"TransformToNormalCar", &MainManager::TransformToNormalCar},
      {"OnTransformToNormalCarComplete", &MainManager::OnTransformToNormalCarComplete},
      {"TransformFunction", &MainManager::TransformFunction},
      {"EnableRobotCanvas", &MainManager::EnableRobotCanvas},
      {"EnableCarCanvas", &MainManager::EnableCarCanvas},
      {"EnableDinoCanvas", &MainManager::EnableDinoCanvas},
      {"EnableDragonCanvas", &MainManager::EnableDragonCanvas},
      {"DisableCanvases", &MainManager::DisableCanvases},
      {"DragonTutorialEnable", &MainManager::DragonTutorialEnable},
      {"LevelFailed", &MainManager::LevelFailed},
      {"LevelCompletedCustom", &MainManager::LevelCompletedCustom},
      {"LevelFailedCustom", &MainManager::LevelFailedCustom},
      {"UPdateScoreTextSurvival", &MainManager::UPdateScoreTextSurvival},
      {"DestroyAllCars", &MainManager::DestroyAllCars},
      {"Pause", &MainManager::Pause},
      {"Resume", &MainManager::Resume},
      {"Restart", &MainManager::Restart},
      {"Home", &MainManager::Home},
      {"ModeSelectionBtn", &MainManager::ModeSelectionBtn},
      {"RobotSelectionBtn", &MainManager::RobotSelectionBtn},
      {"PlaneSelectionBtn", &MainManager::PlaneSelectionBtn},
      {"Next", &MainManager::Next},
      {"NextMission", &MainManager::NextMission},
      {"acceptMission", &MainManager::acceptMission},
      {"denyMission", &MainManager::denyMission},
      {"hideMissionObj", &MainManager::hideMissionObj},
  };
  for (const auto& [name, op] : ops) ExposeMethod(name, [this, op = op] { (this->*op)(); });
  ExposeMethod<int>("PlayAudio", [this](const int& v) { PlayAudio(v); });
}

}  // namespace game

// The player's forms: the canvas and camera switches and the transformations away from the
// robot, the flying car and the truck toggle.
#include "game/session/MainManager.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/CheckFailure.h"
#include "engine/core/Log.h"
#include "engine/store/PersistentStore.h"
#include "game/combat/AIContoller.h"
#include "game/services/AdManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/session/SessionObjects.h"
#include "kits/car_physics/CarCamera.h"
#include "kits/car_physics/CarController.h"
#include "kits/minimap/Minimap.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/touch_controls/TouchControls.h"

namespace game {

using engine::At;
using session::Heading;
using session::Need;
using session::PlaceAt;
using session::Show;

namespace {

constexpr const char* kPointerKey = "Pointer";

}  // namespace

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

// Away from the robot, the transition plays where the robot stood: the robot's camera stays on
// it (following the hidden robot) until the new form's camera takes over.
void MainManager::WatchFromRobotCamera(kits::ThirdPersonCamera& cam) {
  cam.GetTransform().SetParent(nullptr);
  cam.Owner().SetActive(true);
  if (kits::CarCamera* vc = vehicleCam.Get()) vc->SetEnabled(false);
  cam.SetEnabled(true);
}

void MainManager::RobotCameraOn(kits::ThirdPersonCamera& cam, engine::SceneObject& robot) {
  cam.Owner().SetActive(true);
  if (kits::CarCamera* vc = vehicleCam.Get()) vc->SetEnabled(false);
  if (cam.target.Get() != &robot) cam.SetTarget(&robot.GetTransform());
  cam.SetEnabled(true);
}

void MainManager::VehicleCameraOn(engine::SceneObject& form, kits::ThirdPersonCamera& cam, kits::CarCamera& vc) {
  cam.Owner().SetActive(true);
  cam.SetEnabled(false);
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

void MainManager::ArriveAsRobot(engine::SceneObject& robot, kits::ThirdPersonCamera& cam) {
  RobotCameraOn(cam, robot);
  DisableCanvases();
  robot.SetActive(true);
  Follow(&robot);
  EnableRobotCanvas();
  PlayMusic(robotClip);
}

bool MainManager::RobotInPlay() const { return FormInPlay(playerstate::robot); }

bool MainManager::FormInPlay(playerstate form) const {
  if (!gameInitialized_ || currentState != form) return false;
  const engine::SceneObject* shown = nullptr;
  switch (form) {
    case playerstate::robot:
      shown = CurrentRobot();
      break;
    case playerstate::monsterTruck:
      shown = session::Entry(Car, Skin());
      break;
    case playerstate::dragon:
      shown = dragon.Get();
      break;
    default:
      return false;
  }
  return shown != nullptr && shown->IsActiveSelf();
}

// Keyboard shortcuts, like the buttons they stand for: each only from the robot or its own
// form, and only once that form has arrived (no button shows during a transition). From any
// other form a second form would start while the first stays shown.
void MainManager::ReadFormKeys() {
  // The pause and end panels cover the form buttons; their keys rest with them.
  if (session::IsShown(pausePanel) || session::IsShown(CompletedPanel) || session::IsShown(failedPanel)) return;
  if (kits::TouchControls::GetKeyDown("T")) {
    if (FormInPlay(playerstate::monsterTruck)) {
      TransformToRobot();
    } else if (FormInPlay(playerstate::robot)) {
      TransformToCar();
    }
  }
  if (kits::TouchControls::GetKeyDown("Y")) {
    if (FormInPlay(playerstate::dragon)) {
      TransformToRobot();
    } else if (FormInPlay(playerstate::robot)) {
      TransformToDragon();
    }
  }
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
    engine::Contained("MainManager EnableRobotCanvas", [canvas] {
      canvas->GetTransform().GetChild(0).GetChild(0).Owner().SetActive(true);
    });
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
// Robot to a form. Each operation first reads every configured object it needs, so that a
// missing one (a skin without its truck, say) ends it before anything has changed; and none
// acts before the intro has put the robot down.

void MainManager::TransformToCar() {
  if (!gameInitialized_) return;
  engine::Contained("MainManager TransformToCar", [this] {
    engine::SceneObject& robot = Need(Robot, RobotModel());
    engine::SceneObject& truck = Need(Car, Skin());
    engine::SceneObject& transition = Need(robotToMonsterTruck);
    kits::ThirdPersonCamera& cam = *robotCam;
    WatchFromRobotCamera(cam);
    Show(robotCanvas, false);
    Show(fadePanel, true);
    currentState = playerstate::monsterTruck;
    const engine::Transform& r = robot.GetTransform();
    PlaceAt(truck, r.Position() + engine::Vector3(0.0f, 2.0f, 0.0f), r.Rotation());
    PlaceAt(transition, r.Position(), r.Rotation());
    transition.SetActive(true);
    robot.SetActive(false);
    CustomEvent("Transform_ToTruck");
  });
}

void MainManager::ShowCarFromRobot() {
  engine::Contained("MainManager ShowCarFromRobot", [this] {
    if (currentState != playerstate::monsterTruck) return Show(robotToMonsterTruck, false);
    engine::SceneObject& truck = Need(Car, Skin());
    kits::ThirdPersonCamera& cam = *robotCam;
    kits::CarCamera& vc = *vehicleCam;
    Show(robotToMonsterTruck, false);
    truck.SetActive(true);
    VehicleCameraOn(truck, cam, vc);
    Follow(&truck);
    EnableCarCanvas();
    PlayMusic(carClip);
  });
}

void MainManager::TransformToDragon() {
  if (!gameInitialized_) return;
  engine::Contained("MainManager TransformToDragon", [this] {
    engine::SceneObject& robot = Need(Robot, RobotModel());
    engine::SceneObject& d = Need(dragon);
    engine::SceneObject& transition = Need(robotToJet);
    kits::ThirdPersonCamera& cam = *robotCam;
    WatchFromRobotCamera(cam);
    Show(robotCanvas, false);
    DisableCanvases();
    Show(fadePanel, true);
    currentState = playerstate::dragon;
    d.GetTransform().SetPosition(robot.GetTransform().Position());
    PlaceAt(transition, d.GetTransform().Position(), Heading(robot.GetTransform()));
    robot.SetActive(false);
    transition.SetActive(true);
    DestroyAllCars();
    CustomEvent("Transform_ToJet");
  });
}

void MainManager::ShowDragonFromRobot() {
  engine::Contained("MainManager ShowDragonFromRobot", [this] {
    if (currentState != playerstate::dragon) return Show(robotToJet, false);
    engine::SceneObject& d = Need(dragon);
    EnableDragonCanvas();
    DragonTutorialEnable();
    if (engine::SceneObject* view = dragonCamera.Get()) {
      view->GetTransform().Rotate(engine::Vector3(0.0f, 1.0f, 0.0f), 200.0f);
      view->GetTransform().SetPosition(d.GetTransform().Position());
      view->SetActive(true);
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
  });
}

void MainManager::TransformToCarTwo() {
  if (!gameInitialized_) return;
  engine::Contained("MainManager TransformToCarTwo", [this] {
    const int model = RobotModel();
    engine::SceneObject& robot = Need(Robot, model);
    engine::SceneObject& car = Need(CarTwo, model);
    engine::SceneObject* transition = model == 1 ? nullptr : &Need(robotToCar, model);
    kits::ThirdPersonCamera& cam = *robotCam;
    if (model == 1) (void)vehicleCam.Deref();  // no transition: the car comes at once, under its camera
    WatchFromRobotCamera(cam);
    Show(robotCanvas, false);
    Show(fadePanel, true);
    currentState = playerstate::car;
    const engine::Transform& r = robot.GetTransform();
    car.GetTransform().SetPosition(r.Position() + engine::Vector3(0.0f, 1.0f, 0.0f));
    if (transition == nullptr) {
      ShowCarTwoFromRobot();
    } else {
      PlaceAt(*transition, r.Position(), r.Rotation());
      transition->SetActive(true);
    }
    robot.SetActive(false);
    CustomEvent("Transform_ToCar");
  });
}

void MainManager::ShowCarTwoFromRobot() {
  engine::Contained("MainManager ShowCarTwoFromRobot", [this] {
    const int model = RobotModel();
    if (currentState != playerstate::car) {
      if (model == 0) Show(At(robotToCar, model), false);
      return;
    }
    engine::SceneObject& car = Need(CarTwo, model);
    kits::ThirdPersonCamera& cam = *robotCam;
    kits::CarCamera& vc = *vehicleCam;
    cam.Owner().SetActive(true);
    if (model == 0) Show(At(robotToCar, model), false);
    car.SetActive(true);
    VehicleCameraOn(car, cam, vc);
    Follow(&car);
    EnableCarCanvas();
    PlayMusic(carClip);
  });
}

void MainManager::TransformToOctopus() {
  if (!gameInitialized_) return;
  engine::Contained("MainManager TransformToOctopus", [this] {
    engine::SceneObject& robot = Need(Robot, RobotModel());
    engine::SceneObject& o = Need(octopus);
    engine::SceneObject& transition = Need(robotToOctopus);
    kits::ThirdPersonCamera& cam = *robotCam;
    WatchFromRobotCamera(cam);
    Show(robotControls, false);
    Show(fadePanel, true);
    currentState = playerstate::octopus;
    const engine::Transform& r = robot.GetTransform();
    PlaceAt(o, r.Position(), r.Rotation());
    PlaceAt(transition, r.Position(), r.Rotation());
    robot.SetActive(false);
    transition.SetActive(true);
    CustomEvent("Transform_ToOctopus");
  });
}

void MainManager::ShowOctopusFromRobot() {
  engine::Contained("MainManager ShowOctopusFromRobot", [this] {
    if (currentState != playerstate::octopus) return Show(robotToOctopus, false);
    engine::SceneObject& o = Need(octopus);
    kits::ThirdPersonCamera& cam = *robotCam;
    Show(robotToOctopus, false);
    Show(octopusControls, true);
    o.SetActive(true);
    cam.Owner().SetActive(true);
    cam.SetTarget(&o.GetTransform());
    Follow(&o);
  });
}

void MainManager::TransformToDino() {
  if (!gameInitialized_) return;
  engine::Contained("MainManager TransformToDino", [this] {
    const int model = RobotModel();
    engine::SceneObject& robot = Need(Robot, model);
    (void)Need(Dino);  // no transition: the dino comes at once
    kits::ThirdPersonCamera& cam = *robotCam;
    currentState = playerstate::Dino;
    cam.Owner().SetActive(true);
    DisableCanvases();
    Show(jetToRobot, false);
    robot.SetActive(false);
    if (kits::CarCamera* vc = vehicleCam.Get()) vc->SetEnabled(false);
    cam.SetEnabled(true);
    Follow(session::Entry(robotToDino, model));
    PlayMusic(robotClip);
    ShowDinoFromRobot();
    CustomEvent("Transform_ToDino");
  });
}

void MainManager::ShowDinoFromRobot() {
  engine::Contained("MainManager ShowDinoFromRobot", [this] {
    engine::SceneObject& dino = Need(Dino);
    if (kits::ThirdPersonCamera* cam = robotCam.Get()) cam->Owner().SetActive(false);
    Show(robotToMonsterTruck, false);
    if (engine::SceneObject* transition = session::Entry(robotToDino, RobotModel())) transition->SetActive(false);
    if (engine::SceneObject* robot = CurrentRobot()) {
      dino.GetTransform().SetPosition(robot->GetTransform().Position() + engine::Vector3(0.0f, 1.0f, 0.0f));
    }
    dino.SetActive(true);
    Show(DinoCam, true);
    Follow(&dino);
    EnableDinoCanvas();
    PlayMusic(carClip);
  });
}

// ---------------------------------------------------------------------------------------------
// The flying car, the truck toggle and the dragon's hints.

void MainManager::TransformToFlyingCar() {
  if (!gameInitialized_) return;
  engine::Contained("MainManager TransformToFlyingCar", [this] {
    engine::SceneObject& car = Need(CarTwo, RobotModel());
    engine::SceneObject& flying = Need(flyingCar);
    if (kits::CarCamera* vc = vehicleCam.Get()) {
      vc->SetEnabled(false);
      vc->Owner().SetActive(false);
    }
    Show(flyingCarCamera, true);
    DisableCanvases();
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
  });
}

void MainManager::TransformToNormalCar() {
  if (!gameInitialized_) return;
  if (engine::Animator* a = flyingCarAnimator.Get()) a->Play("HeliCarAnim_Reverse");
}

void MainManager::OnTransformToNormalCarComplete() {
  engine::Contained("MainManager OnTransformToNormalCarComplete", [this] {
    engine::SceneObject& car = Need(CarTwo, RobotModel());
    engine::SceneObject& flying = Need(flyingCar);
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
  });
}

// The flash belongs to a transformation that happens: with no truck for this skin, the button
// does nothing at all.
void MainManager::TransformFunction() {
  if (!gameInitialized_) return;
  engine::Contained("MainManager TransformFunction", [this] {
    const bool toRobot = currentState == playerstate::monsterTruck;
    if (!toRobot) (void)Need(Car, Skin());
    Show(blackPanel, true);
    StartSequence(Hide());
    if (toRobot) {
      TransformToRobot();
    } else {
      TransformToCar();
    }
  });
}

engine::Sequence MainManager::Hide() {
  co_await engine::WaitSeconds{0.5};
  Show(blackPanel, false);
}

void MainManager::DragonTutorialEnable() {
  engine::PersistentStore::Current().SetInt(kPointerKey, 1);
  Show(pointerFlyActivate, true);
  Show(pointerFlyUp, true);
}

}  // namespace game

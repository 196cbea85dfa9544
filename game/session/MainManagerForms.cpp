// The player's forms: the canvas and camera switches and every transformation, each reached
// and left through the robot.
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
using session::Show;

namespace {

constexpr const char* kPointerKey = "Pointer";

void PlaceAt(engine::SceneObject& o, const engine::Vector3& position, const engine::Quaternion& rotation) {
  o.GetTransform().SetPositionAndRotation(position, rotation);
}

// The transitions face where the form faced: its heading about the vertical axis.
engine::Quaternion Heading(const engine::Transform& t) {
  return engine::EulerToQuaternion(engine::Vector3(0.0f, t.EulerAngles().y, 0.0f));
}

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
  engine::PersistentStore::Current().SetInt(kPointerKey, 1);
  Show(pointerFlyActivate, true);
  Show(pointerFlyUp, true);
}

}  // namespace game

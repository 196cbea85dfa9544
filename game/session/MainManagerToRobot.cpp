// The way back to the robot from every form.
#include "game/session/MainManager.h"

#include "engine/core/CheckFailure.h"
#include "engine/core/Log.h"
#include "game/session/SessionObjects.h"
#include "kits/third_person/ThirdPersonCamera.h"

namespace game {

using engine::At;
using session::Heading;
using session::Need;
using session::PlaceAt;
using session::Show;

// ---------------------------------------------------------------------------------------------
// Back to the robot. The transition plays where the form stood, in front of the camera of the
// form being left, which holds its view there until the robot arrives under its own.

void MainManager::TransformToRobot() {
  if (!gameInitialized_) return;
  engine::Contained("MainManager TransformToRobot", [this] {
    const int model = RobotModel();
    engine::SceneObject& robot = Need(Robot, model);
    kits::ThirdPersonCamera& cam = *robotCam;
    // The leaving form and its transition, read before anything changes.
    engine::SceneObject* form = nullptr;
    engine::SceneObject* transition = nullptr;
    switch (currentState) {
      case playerstate::monsterTruck:
        form = &Need(Car, Skin());
        transition = &Need(monsterTruckToRobot);
        break;
      case playerstate::dragon:
        form = &Need(dragon);
        transition = &Need(jetToRobot);
        break;
      case playerstate::car:
        form = &Need(CarTwo, model);
        if (model != 1) transition = &Need(carToRobot, model);
        break;
      case playerstate::octopus:
        form = &Need(octopus);
        transition = &Need(octopusToRobot);
        break;
      case playerstate::Dino:
        form = &Need(Dino);
        break;
      case playerstate::robot:
      case playerstate::flyingCar:
        break;
    }
    // The camera in view keeps it while the transition plays: the vehicle's chase camera, which
    // holds still where the vehicle stood, or the robot's, following the robot that now stands
    // there. The dragon's wide flight view would leave the transition small in the distance;
    // the octopus is seen through the robot's camera anyway, and a form that never arrived has
    // the robot's still on from the transformation this one cuts short.
    const bool vehicle = currentState == playerstate::monsterTruck || currentState == playerstate::car;
    if (vehicle && form != nullptr && form->IsActiveSelf()) {
      cam.GetTransform().SetParent(nullptr);
      cam.Owner().SetActive(false);
    } else {
      WatchFromRobotCamera(cam);
    }
    Show(fadePanel, true);
    if (engine::SceneObject* truck = session::Entry(Car, Skin())) truck->SetActive(false);
    if (engine::SceneObject* car = session::Entry(CarTwo, model)) car->SetActive(false);
    Show(dragon, false);
    engine::Transform& r = robot.GetTransform();
    if (form != nullptr) r.SetPosition(form->GetTransform().Position());
    switch (currentState) {
      case playerstate::monsterTruck:
        Show(carCanvas, false);
        PlaceAt(*transition, r.Position(), Heading(form->GetTransform()));
        transition->SetActive(true);
        break;
      case playerstate::dragon:
        Show(dragonCanvas, false);
        Show(dragonCamera, false);
        engine::Log::Info("Dragon to robot clicked");
        PlaceAt(*transition, r.Position(), Heading(form->GetTransform()));
        transition->SetActive(true);
        break;
      case playerstate::car:
        Show(carCanvas, false);
        if (transition == nullptr) {
          showRobotFromCarTwo();
        } else {
          PlaceAt(*transition, r.Position(), Heading(form->GetTransform()));
          transition->SetActive(true);
        }
        break;
      case playerstate::octopus:
        Show(octopusControls, false);
        form->SetActive(false);
        PlaceAt(*transition, r.Position(), Heading(form->GetTransform()));
        transition->SetActive(true);
        break;
      case playerstate::Dino:
        Show(DinoCanvas, false);
        form->SetActive(false);
        ShowRobotFromDino();
        break;
      case playerstate::robot:
      case playerstate::flyingCar:
        break;
    }
    currentState = playerstate::robot;
    DestroyAllCars();
  });
}

void MainManager::showRobotFromCar() {
  engine::Contained("MainManager showRobotFromCar", [this] {
    if (currentState != playerstate::robot) return Show(monsterTruckToRobot, false);
    engine::SceneObject& robot = Need(Robot, RobotModel());
    kits::ThirdPersonCamera& cam = *robotCam;
    Show(monsterTruckToRobot, false);
    ArriveAsRobot(robot, cam);
  });
}

void MainManager::showRobotFromDragon() {
  engine::Contained("MainManager showRobotFromDragon", [this] {
    if (currentState != playerstate::robot) return Show(jetToRobot, false);
    engine::SceneObject& robot = Need(Robot, RobotModel());
    kits::ThirdPersonCamera& cam = *robotCam;
    Show(jetToRobot, false);
    ArriveAsRobot(robot, cam);
  });
}

void MainManager::showRobotFromCarTwo() {
  engine::Contained("MainManager showRobotFromCarTwo", [this] {
    const int model = RobotModel();
    if (currentState != playerstate::robot) {
      if (model == 0) Show(At(carToRobot, model), false);
      return;
    }
    engine::SceneObject& robot = Need(Robot, model);
    kits::ThirdPersonCamera& cam = *robotCam;
    if (model == 0) Show(At(carToRobot, model), false);
    ArriveAsRobot(robot, cam);
  });
}

void MainManager::ShowRobotFromOctopus() {
  engine::Contained("MainManager ShowRobotFromOctopus", [this] {
    if (currentState != playerstate::robot) return Show(octopusToRobot, false);
    engine::SceneObject& robot = Need(Robot, RobotModel());
    kits::ThirdPersonCamera& cam = *robotCam;
    cam.Owner().SetActive(true);
    Show(octopusToRobot, false);
    Show(robotControls, true);
    robot.SetActive(true);
    cam.SetTarget(&robot.GetTransform());
    Follow(&robot);
    PlayMusic(robotClip);
  });
}

void MainManager::ShowRobotFromDino() {
  engine::Contained("MainManager ShowRobotFromDino", [this] {
    const int model = RobotModel();
    engine::SceneObject& robot = Need(Robot, model);
    kits::ThirdPersonCamera& cam = *robotCam;
    Show(DinoCam, false);
    Show(DinoCanvas, false);
    cam.Owner().SetActive(true);
    if (engine::SceneObject* transition = session::Entry(DinoToRobot, model)) transition->SetActive(false);
    Show(robotCanvas, true);
    Show(robotControls, true);
    robot.SetActive(true);
    cam.SetTarget(&robot.GetTransform());
    Follow(&robot);
    PlayMusic(robotClip);
  });
}

}  // namespace game

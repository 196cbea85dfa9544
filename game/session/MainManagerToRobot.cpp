// The way back to the robot from every form.
#include "game/session/MainManager.h"

#include "engine/core/CheckFailure.h"
#include "engine/core/Log.h"
#include "game/session/FormDefinition.h"
#include "game/session/SessionObjects.h"
#include "kits/third_person/ThirdPersonCamera.h"

namespace game {

using session::Heading;
using session::Need;
using session::PlaceAt;
using session::Show;

// ---------------------------------------------------------------------------------------------
// Back to the robot. The transition plays where the form stood, in front of the camera of the
// form being left, which holds its view there until the robot arrives under its own.

void MainManager::TransformToRobot() { ReturnToRobot(); }
void MainManager::showRobotFromCar() { ArriveBackAsRobot(Form(playerstate::monsterTruck)); }
void MainManager::showRobotFromDragon() { ArriveBackAsRobot(Form(playerstate::dragon)); }
void MainManager::showRobotFromCarTwo() { ArriveBackAsRobot(Form(playerstate::car)); }
void MainManager::ShowRobotFromOctopus() { ArriveBackAsRobot(Form(playerstate::octopus)); }
void MainManager::ShowRobotFromDino() { ArriveBackAsRobot(Form(playerstate::Dino)); }

void MainManager::ReturnToRobot() {
  if (!gameInitialized_) return;
  engine::Contained("MainManager TransformToRobot", [this] {
    const int model = RobotModel();
    engine::SceneObject& robot = Need(Robot, model);
    kits::ThirdPersonCamera& cam = *robotCam;
    // The leaving form and its transition, read before anything changes (none from the robot
    // itself or the flying car).
    const FormDefinition* f = FindForm(currentState);
    engine::SceneObject* form = f != nullptr ? &f->form.Need(*this) : nullptr;
    engine::SceneObject* transition = f != nullptr ? f->BackTransition(*this) : nullptr;
    // The camera in view keeps it while the transition plays: the vehicle's chase camera, which
    // holds still where the vehicle stood, or the robot's, following the robot that now stands
    // there. The dragon's wide flight view would leave the transition small in the distance;
    // the octopus is seen through the robot's camera anyway, and a form that never arrived has
    // the robot's still on from the transformation this one cuts short.
    const bool vehicle = f != nullptr && f->camera == FormDefinition::Camera::vehicle;
    if (vehicle && form->IsActiveSelf()) {
      cam.GetTransform().SetParent(nullptr);
      cam.Owner().SetActive(false);
    } else {
      WatchFromRobotCamera(cam);
    }
    Show(fadePanel, true);
    // Whatever vehicle or dragon is out goes, even one this return cuts short.
    for (playerstate other : {playerstate::monsterTruck, playerstate::car, playerstate::dragon}) {
      if (engine::SceneObject* o = Form(other).form.Find(*this)) o->SetActive(false);
    }
    currentState = playerstate::robot;
    if (f != nullptr) {
      engine::Transform& r = robot.GetTransform();
      r.SetPosition(form->GetTransform().Position());
      Show(this->*f->formCanvas, false);
      if (f->formView != nullptr && f->camera != FormDefinition::Camera::ownCamera) Show(this->*f->formView, false);
      if (f->leaveLog != nullptr) engine::Log::Info(f->leaveLog);
      form->SetActive(false);
      if (transition != nullptr) {
        PlaceAt(*transition, r.Position(), Heading(form->GetTransform()));
        transition->SetActive(true);
      } else {
        ArriveBackAsRobot(*f);
      }
    }
    DestroyAllCars();
  });
}

// The end of the back-transition: the robot arrives where the form stood, unless a later
// transformation cut this one short.
void MainManager::ArriveBackAsRobot(const FormDefinition& f) {
  engine::Contained(f.backArriveName, [this, &f] {
    engine::SceneObject* transition = f.backTransition.Find(*this);
    if (currentState != playerstate::robot) {
      if (transition != nullptr) transition->SetActive(false);
      return;
    }
    engine::SceneObject& robot = Need(Robot, RobotModel());
    kits::ThirdPersonCamera& cam = *robotCam;
    if (transition != nullptr) transition->SetActive(false);
    switch (f.robotReturn) {
      case FormDefinition::RobotReturn::robotCanvas:
        ArriveAsRobot(robot, cam);
        return;
      case FormDefinition::RobotReturn::canvasAndControls:
        Show(this->*f.formView, false);
        Show(this->*f.formCanvas, false);
        Show(robotCanvas, true);
        break;
      case FormDefinition::RobotReturn::controlsOnly:
        break;
    }
    cam.Owner().SetActive(true);
    Show(robotControls, true);
    robot.SetActive(true);
    cam.SetTarget(&robot.GetTransform());
    Follow(&robot);
    PlayMusic(robotClip);
  });
}

}  // namespace game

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
#include "game/session/FormDefinition.h"
#include "game/session/SessionObjects.h"
#include "kits/car_physics/CarCamera.h"
#include "kits/car_physics/CarController.h"
#include "kits/minimap/Minimap.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/touch_controls/TouchControls.h"

namespace game {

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
  const FormDefinition* definition = FindForm(form);
  const engine::SceneObject* shown = definition != nullptr ? definition->form.Find(*this) : nullptr;
  if (form == playerstate::robot) shown = CurrentRobot();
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
// Robot to a form, one routine for every form (FormTable.cpp tells them apart). It first reads
// every configured object it needs, so that a missing one (a skin without its truck, say) ends
// it before anything has changed; and nothing acts before the intro has put the robot down.

void MainManager::TransformToCar() { BecomeForm(Form(playerstate::monsterTruck)); }
void MainManager::TransformToDragon() { BecomeForm(Form(playerstate::dragon)); }
void MainManager::TransformToCarTwo() { BecomeForm(Form(playerstate::car)); }
void MainManager::TransformToOctopus() { BecomeForm(Form(playerstate::octopus)); }
void MainManager::TransformToDino() { BecomeForm(Form(playerstate::Dino)); }
void MainManager::ShowCarFromRobot() { ArriveAsForm(Form(playerstate::monsterTruck)); }
void MainManager::ShowDragonFromRobot() { ArriveAsForm(Form(playerstate::dragon)); }
void MainManager::ShowCarTwoFromRobot() { ArriveAsForm(Form(playerstate::car)); }
void MainManager::ShowOctopusFromRobot() { ArriveAsForm(Form(playerstate::octopus)); }
void MainManager::ShowDinoFromRobot() { ArriveAsForm(Form(playerstate::Dino)); }

void MainManager::BecomeForm(const FormDefinition& f) {
  if (!gameInitialized_) return;
  engine::Contained(f.startName, [this, &f] {
    engine::SceneObject& robot = Need(Robot, RobotModel());
    engine::SceneObject& form = f.form.Need(*this);
    engine::SceneObject* transition = f.ToTransition(*this);
    kits::ThirdPersonCamera& cam = *robotCam;
    // With no transition the form comes at once, under its camera.
    if (transition == nullptr && f.camera == FormDefinition::Camera::vehicle) (void)vehicleCam.Deref();
    WatchFromRobotCamera(cam);
    switch (f.leaves) {
      case FormDefinition::Leaves::robotCanvas:
        Show(robotCanvas, false);
        break;
      case FormDefinition::Leaves::allCanvases:
        DisableCanvases();
        break;
      case FormDefinition::Leaves::robotControls:
        Show(robotControls, false);
        break;
    }
    for (Object MainManager::*other : f.clears) {
      if (other != nullptr) Show(this->*other, false);
    }
    if (f.flash) Show(fadePanel, true);
    currentState = f.state;
    const engine::Transform& r = robot.GetTransform();
    form.GetTransform().SetPosition(r.Position() + f.raise);
    if (f.turnWithRobot) form.GetTransform().SetRotation(r.Rotation());
    robot.SetActive(false);
    if (transition != nullptr) {
      PlaceAt(*transition, r.Position(), f.transitionHeading ? Heading(r) : r.Rotation());
      transition->SetActive(true);
    } else {
      ArriveAsForm(f);
    }
    if (f.clearsTraffic) DestroyAllCars();
    CustomEvent(f.analyticsEvent);
  });
}

// The end of the transition. One cut short by a later transformation only takes its
// transition away: the later form is the one that arrives.
void MainManager::ArriveAsForm(const FormDefinition& f) {
  engine::Contained(f.arriveName, [this, &f] {
    engine::SceneObject* transition = f.toTransition.Find(*this);
    if (currentState != f.state) {
      if (transition != nullptr) transition->SetActive(false);
      return;
    }
    engine::SceneObject& form = f.form.Need(*this);
    kits::ThirdPersonCamera* cam = robotCam.Get();
    kits::CarCamera* vc = vehicleCam.Get();
    if (f.camera == FormDefinition::Camera::vehicle) {
      cam = &robotCam.Deref();
      vc = &vehicleCam.Deref();
    } else if (f.camera == FormDefinition::Camera::robotCamera) {
      cam = &robotCam.Deref();
    }
    if (transition != nullptr) transition->SetActive(false);
    switch (f.canvas) {
      case FormDefinition::Canvas::car:
        EnableCarCanvas();
        break;
      case FormDefinition::Canvas::dragon:
        EnableDragonCanvas();
        DragonTutorialEnable();
        break;
      case FormDefinition::Canvas::octopusControls:
        Show(octopusControls, true);
        break;
      case FormDefinition::Canvas::dino:
        EnableDinoCanvas();
        break;
    }
    engine::Transform& t = form.GetTransform();
    const engine::Vector3 stood = t.Position();
    if (f.arrivalLift != 0.0f) t.SetPosition(stood + engine::Vector3(0.0f, f.arrivalLift, 0.0f));
    switch (f.camera) {
      case FormDefinition::Camera::vehicle:
        form.SetActive(true);
        VehicleCameraOn(form, *cam, *vc);
        break;
      case FormDefinition::Camera::robotCamera:
        form.SetActive(true);
        cam->Owner().SetActive(true);
        cam->SetTarget(&t);
        break;
      case FormDefinition::Camera::dragonView:
        // The flight view turns a little further each flight and starts where the form stands.
        if (engine::SceneObject* view = (this->*f.formView).Get()) {
          view->GetTransform().Rotate(engine::Vector3(0.0f, 1.0f, 0.0f), 200.0f);
          view->GetTransform().SetPosition(stood);
          view->SetActive(true);
        }
        form.SetActive(true);
        if (cam != nullptr) {
          cam->SetEnabled(false);
          cam->Owner().SetActive(false);
        }
        break;
      case FormDefinition::Camera::ownCamera:
        if (cam != nullptr) cam->Owner().SetActive(false);
        form.SetActive(true);
        Show(this->*f.formView, true);
        break;
    }
    Follow(&form);
    if (f.music != nullptr) PlayMusic(this->*f.music);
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

/*
 * Leads a scene from its start to the moment play begins. Depending on the mode, the level and
 * skyDive, it plays a cutscene, puts the robot aboard an aircraft or drops it straight into the
 * sky. PerformPlaneJump moves the robot out of the plane, and the parachute then takes over until
 * it calls StartLevel. jumped_ and introDone let the jump and the start of the level each happen
 * once, whichever route reaches them.
 */
#include "game/activities/SkyDiveManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/sequence/CutscenePlayer.h"
#include "game/activities/ParachuteController.h"
#include "game/session/MainManager.h"
#include "game/session/SessionObjects.h"
#include "game/session/TimelineController.h"
#include "game/shell/MainMenuManager.h"
#include "game/shell/PlayerSelection.h"
#include "kits/third_person/ThirdPersonCamera.h"
#include "kits/third_person/ThirdPersonController.h"

namespace game {

using session::Entry;
using session::Show;
using session::ShowAll;

engine::Handle<SkyDiveManager> SkyDiveManager::instance;
// Static, so the choice does not belong to any one manager object.
bool SkyDiveManager::skyDive = false;

namespace {

// Does nothing without a camera rig, or when the rig's object has no camera of its own.
void SetFarClip(kits::ThirdPersonCamera* cam, float far) {
  if (cam == nullptr) return;
  if (auto* view = cam->Owner().GetComponent<engine::Camera>()) view->farClipPlane = far;
}

}  // namespace

SkyDiveManager::SkyDiveManager() {
  ExposeMethod("PerformPlaneJump", [this] { PerformPlaneJump(); });
  ExposeMethod("EnableDiveBtn", [this] { EnableDiveBtn(); });
  ExposeMethod("EnableRobotControls", [this] { EnableRobotControls(); });
  ExposeMethod("StartCityIntroCutscene", [this] { StartCityIntroCutscene(); });
  ExposeMethod("StopCityIntroCutscene", [this] { StopCityIntroCutscene(); });
}

void SkyDiveManager::OnCreate() {
  if (!instance) instance = this;
}

void SkyDiveManager::OnSceneStart() {
  const int mode = MainMenuManager::modeIndex;
  const int level = MainMenuManager::LevelNum;
  MainManager* main = MainManager::instance.Get();
  const bool career = mode == 0;
  // Without a sky dive the aircraft and the parachute are passed over: the level's cutscene is
  // shown if there is one, and Hold starts the level.
  if (!skyDive) {
    if (engine::CutscenePlayer* cutscene = TimelineController::LevelCutscene()) cutscene->Owner().SetActive(true);
    StartSequence(Hold());
    return;
  }
  // The airplane of this level, drawn before anything shows one: the aircraft ride in it.
  airplaneRandomValue = airplane.empty() ? 0 : engine::Random::Range(0, static_cast<int>(airplane.size()));
  if (!career) {
    ShowAircraft();
  } else if (engine::CutscenePlayer* cutscene = TimelineController::LevelCutscene()) {
    // Levels 0 to 2: their cutscene plays first and hands over at its end.
    cutscene->Owner().SetActive(true);
  } else if (level > 2) {
    // The level is checked against the list before it is used as an index. One beyond the list
    // counts as having no aircraft and goes straight to the fall.
    const bool onBoard = main != nullptr && level >= 0 &&
                         static_cast<std::size_t>(level) < main->careerModeLevels.size() &&
                         main->careerModeLevels[static_cast<std::size_t>(level)].isAirCraft;
    if (onBoard) {
      ShowAircraft();
    } else {
      OnDiveBtnClick();  // straight into the sky over the city: the fall starts at once
    }
  }
  const int chute = PlayerSelection::parachuteCounter;
  // A choice outside the list leaves the parachute with the materials it already has.
  if (chute >= 0 && static_cast<std::size_t>(chute) < parachuteMats.size()) {
    for (const auto& r : parachuteMeshRenderer) {
      if (engine::Renderer* renderer = r.Get()) renderer->SetMaterial(parachuteMats[static_cast<std::size_t>(chute)]);
    }
  }
  // A plane the robot has already left stays away: it would only take the view.
  if (!jumped_ && ((career && level > 2) || mode == 1 || mode == 5)) Show(Entry(airplane, airplaneRandomValue), true);
}

// Waits for introSeconds at the least, and longer while an intro is still playing.
engine::Sequence SkyDiveManager::Hold() {
  co_await engine::WaitSeconds{introSeconds};
  while (TimelineController::IsIntroPlaying()) co_await engine::NextFrame{};
  StartLevel();
}

// Puts the robot on board: shows the chosen aircraft and its airplane, and swaps the general
// canvas for the airplane's with only the boost button on. It does nothing after the jump, or the
// plane would come back.
void SkyDiveManager::ShowAircraft() {
  if (!skyDive) {
    StartLevel();  // no sky: whatever would put the robot on board puts it in play
    return;
  }
  if (jumped_) return;
  const int chosen = PlayerSelection::aircraftCounter;
  // The same choice is looked up in all three sets, so their entries have to be in the same order.
  for (const Objects* set : {&aircrafts, &aircrafts2, &aircrafts3}) {
    if (engine::SceneObject* o = Entry(*set, chosen)) o->SetActive(true);
  }
  // The chosen aircraft flies in its airplane's rig: without it the robot would have no plane.
  if (engine::SceneObject* plane = Entry(airplane, airplaneRandomValue)) plane->SetActive(true);
  Show(generalCanvas, false);
  Show(airplaneCanvas, true);
  Show(boostSpeedBtn, true);
  Show(diveBtn, false);
  Show(openParachuteBtn, false);
  Show(joystick, false);
}

void SkyDiveManager::PerformPlaneJump() {
  if (!skyDive) {
    StartLevel();
    return;
  }
  if (jumped_) return;
  // Set before the work starts, so a second call cannot move the robot back to the spawn point.
  jumped_ = true;
  MainManager* main = MainManager::instance.Get();
  engine::SceneObject* robot = Entry(tpsPlayer, MainManager::RobotModel());
  // The number that chose the airplane also chooses the spawn point, so the two lists must match
  // entry for entry.
  engine::SceneObject* spawnObject = Entry(playerSpawnpoint, airplaneRandomValue);
  const engine::Transform* spawn = spawnObject != nullptr ? &spawnObject->GetTransform() : nullptr;
  if (robot != nullptr) {
    if (spawn != nullptr) {
      // Placed before it is switched on, so the robot is not active at its old position.
      robot->GetTransform().SetPositionAndRotation(spawn->Position(), session::Heading(*spawn));
    } else {
      engine::Log::Warning("SkyDiveManager: no spawn point for this airplane");
    }
    robot->SetActive(true);
    if (auto* walker = robot->GetComponent<kits::ThirdPersonController>()) walker->Halt();
  }
  Show(Entry(airplane, airplaneRandomValue), false);
  // A long view for the height of the fall; the parachute sets its own camera's to 350 when it
  // opens.
  SetFarClip(tpsCamera.Get(), 1000.0f);
  if (main != nullptr) {
    if (kits::ThirdPersonCamera* cam = main->robotCam.Get()) {
      cam->Owner().SetActive(true);
      cam->SetEnabled(true);
      if (robot != nullptr) cam->SetTarget(&robot->GetTransform());
    }
  }
  Show(generalCanvas, false);
  Show(airplaneCanvas, true);
  Show(diveBtn, false);
  Show(boostSpeedBtn, false);
  Show(joystick, true);
}

// A late call after the jump must not bring the button back.
void SkyDiveManager::EnableDiveBtn() {
  if (!jumped_) Show(diveBtn, true);
}

void SkyDiveManager::OnDiveBtnClick() {
  if (jumped_) return;  // the button belongs to the aircraft
  // The jump has to come first, because the parachute refuses to dive until HasJumped is true.
  PerformPlaneJump();
  if (ParachuteController* chute = ParachuteController::instance.Get()) chute->OnDiveBtnClick();
}

// Speeds up all the airplane animators to 2.5 and hides its button.
void SkyDiveManager::BoostPlaneSPeed() {
  for (const auto& a : airplaneAnimator) {
    if (engine::Animator* animator = a.Get()) animator->SetSpeed(2.5f);
  }
  Show(boostSpeedBtn, false);
}

void SkyDiveManager::DisableParachuteBtn() { Show(openParachuteBtn, false); }
void SkyDiveManager::EnableParachuteBtn() { Show(openParachuteBtn, true); }

void SkyDiveManager::EnableRobotControls() { ShowAll(robotControls, true); }

// The ground's props replace the clouds; the parachute calls this on landing.
void SkyDiveManager::EnableProps() {
  ShowAll(props, true);
  DisableClouds();
}

void SkyDiveManager::DisableClouds() { ShowAll(clouds, false); }

void SkyDiveManager::StartCityIntroCutscene() {
  // With so near a far plane the robot's camera draws next to nothing during the cutscene.
  // StopCityIntroCutscene sets it to 350.
  if (MainManager* main = MainManager::instance.Get()) SetFarClip(main->robotCam.Get(), 1.0f);
  Show(introCutscene, true);
}

void SkyDiveManager::StopCityIntroCutscene() {
  Show(introCutscene, false);
  if (MainManager* main = MainManager::instance.Get()) SetFarClip(main->robotCam.Get(), 350.0f);
  StartLevel();
}

// The landing, the cutscenes and the routes without a sky all end here, and only the first call
// goes through.
void SkyDiveManager::StartLevel() {
  if (introDone) return;
  MainManager* main = MainManager::instance.Get();
  // Returns before introDone is set, so a call made while there is no main manager does not use up
  // the start.
  if (main == nullptr) return;
  introDone = true;
  Show(airplaneCanvas, false);
  Show(generalCanvas, true);
  if (kits::ThirdPersonCamera* cam = main->robotCam.Get()) {
    cam->Owner().SetActive(true);
    cam->SetEnabled(true);
  }
  main->InitializeGame();
  // Started on the main manager, so the sequence belongs to that object and not to this one.
  main->StartSequence(main->hideObjectiveWindow());
}

}  // namespace game

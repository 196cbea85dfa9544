/*
 * Applies the look sensitivity to the camera and runs the rewarded video that heals the robot. The
 * slider's value goes to the camera and to a static, from which the next scene's handler starts.
 * The reward passes from the ad's callback through a main-thread job to a delayed call by name,
 * which heals the robot and restores the time scale.
 */
#include "game/combat/SensitivityHandler.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "game/combat/HealthManager.h"
#include "game/services/AdManager.h"
#include "game/services/MainThreadWorker.h"
#include "game/session/MainManager.h"
#include "kits/third_person/CharacterHealth.h"
#include "kits/third_person/ThirdPersonCamera.h"

namespace game {

float SensitivityHandler::rotationVal = 1.0f;

// GiveHealthReward invokes this by its name, so the two strings must match.
SensitivityHandler::SensitivityHandler() { ExposeMethod("RewardHealth", [this] { RewardHealth(); }); }

void SensitivityHandler::OnSceneStart() {
  if (MainManager* main = MainManager::instance.Get()) {
    // References set in the scene win; the session only fills in the empty ones.
    if (!lookCamera) lookCamera = main->robotCam;
    if (!_player) {
      if (engine::SceneObject* robot = main->CurrentRobot()) _player = robot->GetComponent<kits::CharacterHealth>();
    }
  }
  engine::Slider* slider = SenSlider.Get();
  // Set silently and before subscribing, so showing the stored value does not count as a change by
  // the player.
  if (slider != nullptr) slider->SetValueWithoutNotify(rotationVal);
  Look(rotationVal);
  if (slider != nullptr) {
    slider->OnValueChanged().Subscribe(
        [this](float value) {
          Look(value);
          rotationVal = value;
          engine::Log::Debug("value");
        },
        this);
  }
}

void SensitivityHandler::Look(float value) {
  if (kits::ThirdPersonCamera* cam = lookCamera.Get()) cam->lookSensitivity = value;
}

void SensitivityHandler::SettingButton() {
  if (engine::SceneObject* panel = SettingPanel.Get()) panel->SetActive(true);
}

void SensitivityHandler::SettingClose() {
  if (engine::SceneObject* panel = SettingPanel.Get()) panel->SetActive(false);
}

void SensitivityHandler::watchVideoForHealth() {
  if (AdManager* ads = AdManager::Instance()) {
    ads->AdLocation(AdsLocation::Rewarded_GetHealth);
    // The video can outlast this component, so the callback holds a handle and does nothing once
    // it is empty.
    engine::Handle<SensitivityHandler> self = this;
    ads->ShowRewarded([self] {
      if (SensitivityHandler* handler = self.Get()) handler->GiveHealthReward();
    });
  }
  // The panel closes at once, without waiting for the video or its reward.
  if (engine::SceneObject* panel = videoPanel.Get()) panel->SetActive(false);
}

void SensitivityHandler::GiveHealthReward() {
  engine::Handle<SensitivityHandler> self = this;
  // The job may run later still, so it takes a handle of its own and checks it again.
  MainThreadWorker::AddJob([self] {
    if (SensitivityHandler* handler = self.Get()) handler->Invoke("RewardHealth", kRewardDelaySeconds);
  });
}

void SensitivityHandler::RewardHealth() {
  engine::Time::SetTimeScale(1.0f);
  if (kits::CharacterHealth* robot = _player.Get()) {
    robot->ChangeHealth(kHealthReward);  // capped at the maximum
    // The other forms and the hit points follow, as after a station's healing.
    if (HealthManager* shared = robot->Owner().GetComponent<HealthManager>()) shared->damageReceived();
  }
  isHealthGiven = false;
}

void SensitivityHandler::dontWatchVideo() { engine::Time::SetTimeScale(1.0f); }

}  // namespace game

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
class Slider;
}  // namespace engine

namespace kits {
class CharacterHealth;
class ThirdPersonCamera;
}  // namespace kits

namespace game {

// The in-level settings (how fast the view turns under the player's drag or stick, kept for
// the rest of the run) and the rewarded video that gives the robot health.
class SensitivityHandler : public engine::Component {
 public:
  static float rotationVal;  ///< the look sensitivity chosen last; 1 until the player moves it

  engine::Handle<engine::Slider> SenSlider;
  engine::Handle<engine::SceneObject> SettingPanel;
  engine::Handle<kits::ThirdPersonCamera> lookCamera;  ///< unset: the session's robot camera
  engine::Handle<kits::CharacterHealth> _player;       ///< unset: the robot's health
  bool isHealthGiven = false;
  engine::Handle<engine::SceneObject> videoPanel;

  static constexpr float kHealthReward = 80.0f;
  static constexpr double kRewardDelaySeconds = 1.5;

  SensitivityHandler();

  void watchVideoForHealth();
  void GiveHealthReward();
  void RewardHealth();
  void dontWatchVideo();
  void SettingButton();
  void SettingClose();

  void OnSceneStart() override;

 private:
  void Look(float value);
};

}  // namespace game

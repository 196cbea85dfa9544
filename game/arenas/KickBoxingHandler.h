#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class BoxCollider;
class Collider;
class Selectable;
class SceneObject;
}  // namespace engine

namespace kits {
class UiPanelAnimation;
}  // namespace kits

namespace game {

class PowerKick;
class PowerPunch;
class PowerStick;
class TriggerEnabler;

// Kung-fu mode, on the player's robot. Walking onto the stick's spot (a trigger tagged
// "KungfuStickTrigger") offers the stick for a rewarded video; the reward is a spring jump whose
// animation hands the robot the stick and swaps its power buttons for the fighting buttons:
// stick, roll-stick, punch, kick and slide. Each fighting move plays its animation, whose key
// frames switch the move's strike volume on and off (and the slide's trail); the buttons rest
// 2 s (real time) after each move. A declined or unserved offer rests the spot 5 s.
class KickBoxingHandler : public engine::Component {
 public:
  using Object = engine::Handle<engine::SceneObject>;
  using Clip = std::shared_ptr<const engine::AudioClip>;

  static constexpr int kSpotRestSeconds = 5;
  static constexpr double kControlsRestSeconds = 2.0;
  // A move pressed with a foe this close turns the robot to it first: on a touch screen there
  // is no aiming a punch.
  static constexpr float kFaceFoeWithin = 7.0f;

  static engine::Handle<KickBoxingHandler> _localInstance;
  // The scene's handler, looked for on every call (the level's robot may change).
  static KickBoxingHandler* Instance();

  // ---- configured ----
  engine::Handle<PowerStick> _powerStick;
  engine::Handle<PowerPunch> _powerPunch;
  engine::Handle<PowerKick> _powerKick;
  engine::Handle<engine::Animator> tpsAnimator;
  Object kungfuStick;
  std::vector<engine::Handle<engine::Selectable>> fightingControls;
  Object slideTrail;
  engine::Handle<engine::AudioSource> _audioSource;
  Clip kungfuEnterClip, kungfuStickClip, kungfuPunchKickClip;
  Clip kungfuExitClip, kungfuSlideClip;  ///< kept for scenes that set them; nothing plays them
  Object tpsControls, kungfuControls;
  Object rewardedPanelForKungfuStick;
  engine::Handle<kits::UiPanelAnimation> rewardedPanelForKungfuStickGA;
  Object videoNotAvailablePanel;
  // ---- code-set ----
  bool isSimpleStickShot = false;
  bool isRollStickShot = false;
  engine::Handle<engine::BoxCollider> _boxCollider;  ///< the stick spot last touched
  engine::Handle<TriggerEnabler> _triggerEnabler;    ///< its re-enabler
  bool isKungfuMode = false;

  KickBoxingHandler();

  // Offer panel buttons.
  void OnKungfuStickYesClick();
  void OnKungfuStickNoClick();
  void OnKungfuPanelOutAnimComplete();
  // The video's reward: the spring jump, after which the jump's animation enters the mode.
  void PerformKungfuStunt();
  void EnterKungfuMode();
  void ExitKungfuMode();

  // Fighting buttons: each plays its move.
  void StickShot();
  void RollStickShot();
  void Punch();
  void Kick();
  void Slide();

  // Key frames of the moves.
  void EnablePowerStick();
  void DisablePowerStick();
  void EnableRollPowerStickShot();
  void DisableRollPowerStickShot();
  void EnablePowerPunch();
  void DisablePowerPunch();
  void EnablePowerKick();
  void DisablePowerKick();
  void EnableSlideTrail();
  void DisableSlideTrail();

  void EnableFightingControls();
  void DisableFightingControls();
  void ShowRewardedPanelForKungfuStick();

  void OnTriggerEnter(engine::Collider& other) override;
  void OnCreate() override;

  static void ResetForTests() { _localInstance = {}; }

 private:
  // Riding the flying chair or a board: the robot's hands are full.
  static bool Riding();
  void PlayMove(const std::string& state);
  void FaceNearestFoe();
  void PanelOut();
  void RestSpot();
  void SwitchStrike(engine::Component* volume, bool on);
  void Play(const Clip& clip);
  engine::Sequence ControlsBackAfterRest();
};

}  // namespace game

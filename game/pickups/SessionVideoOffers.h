#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}

namespace game {

// The session controller's other in-level video offers: health at a health station (the
// station opens the offer and heals once the video is watched) and the flying chair's panel.
// Sits on the session controller's object.
class SessionVideoOffers : public engine::Component {
 public:
  using Object = engine::Handle<engine::SceneObject>;

  static engine::Handle<SessionVideoOffers> instance;

  // ---- configured ----
  Object watchVideoForHealthPanel, videoNotAvailablePanel, watchVideoForFlyingChairPanel;
  // ---- code-set ----
  Object healthDevice;  ///< the station whose offer is open

  SessionVideoOffers();

  // Called by a health station when the robot steps onto it.
  void ShowWatchVideoForHealthPanel(engine::SceneObject& _device);

  // Buttons.
  void OnWatchVideoForHealthYesBtnClick();
  void OnWatchVideoForHealthNoBtnClick();
  void OnWatchVideoForFlyingChairYesClick();
  void OnWatchVideoForFlyingChairNoClick();

  // Reward callbacks handed to the ad manager.
  void GiveHealthReward();
  // The chair is entered from its own spot with its own video; this one grants nothing.
  void GiveFlyingChairReward() {}

  void OnCreate() override;
  static void ResetForTests() { instance = {}; }

 private:
  void HealAtDevice();
};

}  // namespace game

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Image;
class SceneObject;
class Text;
}  // namespace engine

namespace game {

// The wait before the player's respawn: a panel over the screen with a countdown of whole
// seconds (FaderTimerText) and a ring (RespawnImage) that empties at a quarter per second; at
// the end the panel goes and the player's controls come back. It re-arms itself: TempTimer
// keeps the configured count for the next wait.
class Fader : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> faderPanel;
  int FaderTimer = 3;  ///< seconds to wait (counts down while waiting)
  int TempTimer = 0;   ///< the configured count, restored after each wait
  engine::Handle<engine::Text> FaderTimerText;
  engine::Handle<engine::Image> RespawnImage;  ///< filled image
  bool IsRespawning = false;                   ///< the ring is emptying
  engine::Handle<engine::SceneObject> PlayerControls;

  static constexpr float kRingEmptyingPerSecond = 0.25f;

  // Starts a wait. A second call while one runs is ignored: two countdowns would end the wait
  // twice as fast and restore the count from a half-run one.
  void ActivateFader();
  bool IsCounting() const { return counting_; }

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  engine::Sequence CountDown();
  void ShowCount(int value);

  bool counting_ = false;
};

}  // namespace game

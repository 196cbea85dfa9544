#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// One coin of a burst: a quarter second after it shows it flies straight to its target at
// `speed` (stopping on it), pulses the counter a quarter second later, and is gone 1 s after
// it set off, arrived or not.
class MoveCoins : public engine::Component {
 public:
  static constexpr double kWaitBeforeFlight = 0.25;
  static constexpr double kFlightSeconds = 1.0;

  float speed = 10.0f;                        ///< world units a second
  engine::Handle<engine::SceneObject> target;  ///< set by the generator
  bool startMove = false;

  void OnActivate() override;
  void OnFrame() override;

 private:
  engine::Sequence Fly();
  bool started_ = false;
};

}  // namespace game

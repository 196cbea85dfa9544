#pragma once
#include "engine/scene/Component.h"

namespace game {

// Hides its object `time` seconds of real time after each activation (a pop-up, a burst of
// text), whatever the time scale. While increaseScale is set the object also grows by one unit
// on each axis every frame.
class HideSceneObject : public engine::Component {
 public:
  float time = 1.0f;  ///< seconds
  bool increaseScale = false;

  void OnActivate() override;
  void OnFrame() override;

 private:
  engine::Sequence HideLater();
};

}  // namespace game

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

// Shows how far a mode's levels are unlocked, as a percentage, each time it is shown.
class ModesProgressManager : public engine::Component {
 public:
  engine::Handle<engine::Text> progressPercentageText;
  engine::Handle<engine::Slider> progressSlider;
  bool isRobotWarMode = false;
  bool isGunShootingMode = false;
  int totalLevels = 0;
  float progress = 0.0f;

  void OnActivate() override;
};

}  // namespace game

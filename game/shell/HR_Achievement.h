#pragma once
#include <string>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"

namespace game {

enum class AchievementType { Distance = 0, NearMiss = 1, Score = 2 };

// One highway achievement as configured in the scene.
struct HR_Achievement {
  std::string achievementName;
  AchievementType _type = AchievementType::Distance;
  int achievementLevel = 0;  ///< index in the claim key
  engine::Handle<engine::SceneObject> tick;
  engine::Handle<engine::Button> claimBtn;
  int rewardAmount = 0;  ///< coins paid on claim
  engine::Handle<engine::Slider> _slider;
  int maxValue = 0;  ///< the target
  bool isCompleted = false;
};

}  // namespace game

#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/shell/HR_Achievement.h"

namespace game {

// The highway mode's achievement list: a view on the highway totals and their claim keys.
// Its operations are bound to buttons.
class HR_AchievementHandler : public engine::Component {
 public:
  HR_AchievementHandler();

  std::vector<HR_Achievement> _achievements;
  engine::Handle<engine::SceneObject> rewardPanel;
  engine::Handle<engine::Text> rewardText;

  void CheckAchievementsStatus();
  void InitAchievements();
  void OnClaimReward(int _achievementIndex);

 private:
  static int TotalFor(const HR_Achievement& a);
  static int ClaimStatus(const HR_Achievement& a);
  static void SetClaimStatus(const HR_Achievement& a);
};

}  // namespace game

/*
 * Compares each configured achievement's target with a running total and drives its slider, tick
 * and claim button from the result. CheckAchievementsStatus has to run before InitAchievements,
 * which reads the isCompleted flags the first one sets. OnClaimReward pays the coins and stores a
 * mark under the achievement's type and level, and InitAchievements later reads that mark to
 * choose between tick and button.
 */
#include "game/shell/HR_AchievementHandler.h"

#include "engine/core/CheckFailure.h"
#include "engine/core/NumberFormat.h"
#include "engine/store/PersistentStore.h"
#include "game/shell/PlayerPrefHandler.h"
#include "game/shell/PrefKeys.h"

namespace game {

HR_AchievementHandler::HR_AchievementHandler() {
  ExposeMethod("CheckAchievementsStatus", [this] { CheckAchievementsStatus(); });
  ExposeMethod("InitAchievements", [this] { InitAchievements(); });
  ExposeMethod<int>("OnClaimReward", [this](const int& i) { OnClaimReward(i); });
}

int HR_AchievementHandler::TotalFor(const HR_Achievement& a) {
  switch (a._type) {
    case AchievementType::Distance: return PlayerPrefHandler::GetTotalDistanceCovered();
    case AchievementType::NearMiss: return PlayerPrefHandler::GetTotalNearMiss();
    case AchievementType::Score: return PlayerPrefHandler::GetTotalScore();
  }
  return 0;
}

int HR_AchievementHandler::ClaimStatus(const HR_Achievement& a) {
  switch (a._type) {
    case AchievementType::Distance: return PlayerPrefHandler::GetTotalDistanceCoveredStatus(a.achievementLevel);
    case AchievementType::NearMiss: return PlayerPrefHandler::GetTotalNearMissStatus(a.achievementLevel);
    case AchievementType::Score: return PlayerPrefHandler::GetTotalScoreStatus(a.achievementLevel);
  }
  return 0;
}

void HR_AchievementHandler::SetClaimStatus(const HR_Achievement& a) {
  switch (a._type) {
    case AchievementType::Distance: PlayerPrefHandler::SetTotalDistanceCoveredStatus(a.achievementLevel, 1); break;
    case AchievementType::NearMiss: PlayerPrefHandler::SetTotalNearMissStatus(a.achievementLevel, 1); break;
    case AchievementType::Score: PlayerPrefHandler::SetTotalScoreStatus(a.achievementLevel, 1); break;
  }
}

void HR_AchievementHandler::CheckAchievementsStatus() {
  for (HR_Achievement& a : _achievements) {
    // Reaching the target is enough: with maxValue 100, a total of 100 completes it and 99 does
    // not. The flag is only set here, so a lower total later does not take it back.
    if (a.maxValue <= TotalFor(a)) a.isCompleted = true;
  }
}

void HR_AchievementHandler::InitAchievements() {
  for (HR_Achievement& a : _achievements) {
    if (!a.isCompleted) {
      a._slider->SetValue(static_cast<float>(TotalFor(a)));
      continue;
    }
    // The total may have run past the target, so a completed slider gets the target itself.
    a._slider->SetValue(static_cast<float>(a.maxValue));
    // Only a stored 1 counts as claimed; any other value opens the claim button.
    if (ClaimStatus(a) == 1) {
      a.tick->SetActive(true);
    } else {
      a.claimBtn->SetInteractable(true);
    }
  }
}

void HR_AchievementHandler::OnClaimReward(int _achievementIndex) {
  // Only the button's state guards a claim; the index comes from the scene and is checked.
  engine::Contained("HR_AchievementHandler OnClaimReward", [&] {
    HR_Achievement& a = engine::At(_achievements, _achievementIndex);
    engine::PersistentStore& store = engine::PersistentStore::Current();
    // The claim mark and the coins are one commit: a claim cut short pays once or not at all.
    store.Atomically([&] {
      SetClaimStatus(a);
      store.AddIntSaturating(PrefKeys::CashEarned, a.rewardAmount, 500);
      return true;
    });
    // The screen changes follow the commit, so the button goes dead only after the claim has been
    // through the store.
    a.claimBtn->SetInteractable(false);
    a.tick->SetActive(true);
    rewardPanel->SetActive(true);
    rewardText->SetText("You have Earned " + engine::FormatInt(a.rewardAmount) + " Coins");
  });
}

}  // namespace game

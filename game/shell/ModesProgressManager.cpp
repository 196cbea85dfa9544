/*
 * Reads one of two completed-level counters on activation and shows it as a percentage;
 * isRobotWarMode wins if both flags are set, and with neither the widgets stay untouched.
 */
#include "game/shell/ModesProgressManager.h"

#include "engine/core/NumberFormat.h"
#include "engine/store/PersistentStore.h"
#include "game/shell/PrefKeys.h"

namespace game {

void ModesProgressManager::OnActivate() {
  int done = 0;
  if (isRobotWarMode) {
    done = engine::PersistentStore::Current().GetInt(PrefKeys::LevelsCompleted, 0);
  } else if (isGunShootingMode) {
    done = engine::PersistentStore::Current().GetInt(PrefKeys::LevelsCompleted1, 0);
  } else {
    return;
  }
  // A mode without levels shows 0% rather than a division by zero.
  progress = totalLevels > 0 ? static_cast<float>(done) / static_cast<float>(totalLevels) * 100.0f : 0.0f;
  // Both widgets get the percentage itself: 3 of 12 levels gives 25, not 0.25.
  progressPercentageText->SetText(engine::FormatFloat(progress) + "%");
  progressSlider->SetValue(progress);
}

}  // namespace game

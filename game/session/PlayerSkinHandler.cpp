#include "game/session/PlayerSkinHandler.h"

#include "game/shell/AchievementsAndVCHandler.h"

namespace game {

// The record is of monster-truck driving: flying the dragon is not driving the truck.
void PlayerSkinHandler::OnSceneStart() {
  if (currentPlayer == PlayerSkin::monsterTruck) StartSequence(CountDriveTime());
}

engine::Sequence PlayerSkinHandler::CountDriveTime() {
  // One second per round, so the count follows the clock instead of racing to its cap.
  while (true) {
    co_await engine::WaitSeconds{1.0};
    if (AchievementsAndVCHandler::Record().DriveMonsterTruck3min > 180) co_return;
    AchievementsAndVCHandler::Raise(&DATA::DriveMonsterTruck3min);
  }
}

}  // namespace game

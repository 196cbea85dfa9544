#include "game/session/PlayerSkinHandler.h"

#include "game/shell/DataHandler.h"

namespace game {

// The record is of monster-truck driving: flying the dragon is not driving the truck.
void PlayerSkinHandler::OnSceneStart() {
  if (currentPlayer == PlayerSkin::monsterTruck) StartSequence(CountDriveTime());
}

engine::Sequence PlayerSkinHandler::CountDriveTime() {
  engine::Handle<DataHandler> holder = SingeltonBase<DataHandler>::Instance();
  // One second per round, so the count follows the clock instead of racing to its cap.
  while (true) {
    co_await engine::WaitSeconds{1.0};
    int& driven = holder->inGameData.DriveMonsterTruck3min;
    if (driven > 180) co_return;
    driven += 1;
  }
}

}  // namespace game

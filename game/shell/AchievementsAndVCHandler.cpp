#include "game/shell/AchievementsAndVCHandler.h"

#include "engine/core/CheckFailure.h"
#include "game/shell/DataHandler.h"

namespace game {

engine::Handle<AchievementsAndVCHandler> AchievementsAndVCHandler::Instance;

void AchievementsAndVCHandler::OnCreate() { Instance = this; }

void AchievementsAndVCHandler::OnSceneStart() { dataHandler = SingeltonBase<DataHandler>::Instance(); }

DataHandler& AchievementsAndVCHandler::Data() {
  // Other components may ask before this one's scene start has run.
  if (!dataHandler) dataHandler = SingeltonBase<DataHandler>::Instance();
  return *dataHandler;
}

int AchievementsAndVCHandler::VC() { return Data().inGameData.VC; }
void AchievementsAndVCHandler::SetVC(int value) { Data().inGameData.VC = value; }

}  // namespace game

/*
 * The static accessors go straight to the current store and cache nothing here. The component part
 * only decides which instance stays across scene loads.
 */
#include "game/shell/DataController.h"

#include "engine/scene/World.h"
#include "engine/store/PersistentStore.h"
#include "game/shell/PrefKeys.h"

namespace game {

engine::Handle<DataController> DataController::instance_;

int DataController::PlayingFirstTime() {
  return engine::PersistentStore::Current().GetInt(PrefKeys::PlayingFirstTime, 0);
}
void DataController::SetPlayingFirstTime(int value) {
  engine::PersistentStore::Current().SetInt(PrefKeys::PlayingFirstTime, value);
}

int DataController::SeletedPlayer() {
  int model = engine::PersistentStore::Current().GetInt(PrefKeys::SelectedPlayer, 0);
  return (model == 0 || model == 1) ? model : 0;
}
void DataController::SetSeletedPlayer(int value) {
  engine::PersistentStore::Current().SetInt(PrefKeys::SelectedPlayer, value);
}

void DataController::OnSceneStart() {
  // The handle reads null once its object is gone, so only a different live instance makes this
  // copy destroy its object. Leaving here keeps the handle on the first one.
  if (DataController* live = instance_.Get(); live != nullptr && live != this) {
    engine::Destroy(&Owner());
    return;
  }
  instance_ = this;
  engine::SurviveLoads(Owner());
}

}  // namespace game

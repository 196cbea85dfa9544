/*
 * Resets a plain in-memory record, by direct call or through two methods exposed by name; the
 * DoSomething route acts only while the static switch is on.
 */
#include "game/shell/DataHandler.h"

#include "engine/core/Log.h"

namespace game {

bool DataHandler::debugToolsEnabled = false;

DataHandler::DataHandler() {
  ExposeMethod("resetData", [this] { resetData(); });
  ExposeMethod("DoSomething", [this] { DoSomething(); });
}

void DataHandler::resetData() { inGameData = DATA{}; }

void DataHandler::DoSomething() {
  if (!debugToolsEnabled) return;
  engine::Log::Info("Done Something");
  resetData();
}

void DataHandler::Awake() { SingeltonBase<DataHandler>::Awake(); }

}  // namespace game

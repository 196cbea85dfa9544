/*
 * Writes the menu's choices, read from statics and DataController, to a label and the log when the
 * scene starts. Its two exposed methods load the menu scene again.
 */
#include "game/shell/SessionPlaceholder.h"

#include "engine/core/Log.h"
#include "engine/core/NumberFormat.h"
#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"
#include "game/shell/DataController.h"
#include "game/shell/MainMenuManager.h"
#include "game/shell/PlayerSelection.h"

namespace game {

SessionPlaceholder::SessionPlaceholder() {
  ExposeMethod("Home", [this] { Home(); });
  ExposeMethod("BackToModeSelection", [this] { BackToModeSelection(); });
}

// Modes 3 and 5 share one name on purpose of display only; their indices stay distinct.
const char* SessionPlaceholder::ModeName(int mode) {
  switch (mode) {
    case 0: return "Robot Wars";
    case 1: return "Survival Mode";
    case 2: return "Highway";
    case 3: return "Gun War Mode";
    case 4: return "Winter Mode";
    case 5: return "Gun War Mode";
    default: return "Unknown mode";
  }
}

void SessionPlaceholder::OnSceneStart() {
  // Restores normal speed in case the previous scene left another time scale.
  engine::Time::SetTimeScale(1.0f);
  // Indices count from 0 and are shown from 1: LevelNum 0 reads "level 1".
  std::string text = std::string(ModeName(MainMenuManager::modeIndex)) + " - level " +
                     engine::FormatInt(MainMenuManager::LevelNum + 1) + "\nrobot " +
                     engine::FormatInt(DataController::SeletedPlayer() + 1) + ", aircraft " +
                     engine::FormatInt(PlayerSelection::aircraftCounter + 1) + ", parachute " +
                     engine::FormatInt(PlayerSelection::parachuteCounter + 1);
  // Logged first, because the next line moves the text away.
  engine::Log::Info("level start: " + text);
  handOverText->SetText(std::move(text));
}

void SessionPlaceholder::Home() { engine::Runtime::Current().Scenes().Load(kMainMenuScene); }

void SessionPlaceholder::BackToModeSelection() {
  // Must be set before the load; the static survives it and tells the menu to open on the modes.
  MainMenuManager::isModeSelectionScene = true;
  engine::Runtime::Current().Scenes().Load(kMainMenuScene);
}

}  // namespace game

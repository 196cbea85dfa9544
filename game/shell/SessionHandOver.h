#pragma once
#include "engine/store/PersistentStore.h"
#include "game/shell/MainMenuManager.h"
#include "game/shell/PlayerSelection.h"
#include "game/shell/PrefKeys.h"

namespace game {

// What the main menu and a gameplay scene hand each other across a scene load. The fields stay
// where both sides have always read them (statics of the menu classes); this is the one place
// that says who writes and who reads each, and the one reset for tests.
//
// Menu to level:
//   MainMenuManager::modeIndex           written by the menu's mode buttons (onSelectMode) and the
//                                        editor switch of MainManager (isEditor); read by
//                                        MainManager (set-up, scoring, level end), EnableModeGame,
//                                        and the menu itself when it opens again.
//   MainMenuManager::LevelNum            written by the level buttons (LevelSelectionFunction)
//                                        and, for the next level, by MainManager::Next(); read
//                                        by MainManager (targets, objective, analytics, last level).
//   PlayerSelection::selectedSkinIndex   written only by the editor switch (the garage has one
//                                        skin per robot today); read by MainManager::Skin().
//   PlayerSelection::selectedPlayerIndex written only by the editor switch; read by the garage
//                                        (PlayerSelection, StoreRobotHandler: the robot shown).
//   store key "SelectedPlayer"           the robot model: written by PlayerSelection
//                                        (DataController::SetSeletedPlayer), read by
//                                        MainManager::RobotModel(). Persistent, not reset here.
// Level to menu (return flags, each cleared by the menu as it acts on it):
//   MainMenuManager::isModeSelectionScene   set by MainManager::ModeSelectionBtn() (and Next()
//                                           past a mode's last level): open on the modes.
//   MainMenuManager::isRobotSelectionScene  set by MainManager::RobotSelectionBtn(): open the garage.
//   MainMenuManager::isPlaneSelectionScene  set by MainManager::PlaneSelectionBtn(): open the
//                                           aircraft choice.
// Menu only, but kept across loads the same way: MainMenuManager::CoinsCount and DiamondsCount
// (videos still to watch for the shop's offers), PlayerSelection::aircraftCounter and
// parachuteCounter (the garage's current aircraft and parachute).
struct SessionHandOver {
  // The choice a level starts with, as the menu leaves it.
  struct Choice {
    int mode = 0;
    int level = 0;
    int model = 0;
    int skin = 0;
  };

  // Makes the menu's hand-over without the menu (tests, developer runs): the statics, and the
  // robot model in the given store.
  static void Hand(const Choice& choice, engine::PersistentStore& store) {
    MainMenuManager::modeIndex = choice.mode;
    MainMenuManager::LevelNum = choice.level;
    PlayerSelection::selectedSkinIndex = choice.skin;
    store.SetInt(PrefKeys::SelectedPlayer, choice.model);
  }

  // Every field above back to a fresh start of the game (the store is left alone), together
  // with the two classes' instance handles.
  static void Reset() {
    MainMenuManager::ResetStatics();
    PlayerSelection::ResetStatics();
  }
};

}  // namespace game

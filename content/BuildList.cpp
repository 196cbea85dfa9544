/*
 * Fills the scene manager with the game's scenes, giving it for each an index, a name and the
 * function that builds it; no scene is built here.
 */
#include "content/BuildList.h"

#include "content/CityScene.h"
#include "content/LoadoutScene.h"
#include "content/MainMenuScene.h"
#include "content/MechBattleScene.h"
#include "content/MechTestArena.h"
#include "content/SplashScene.h"
#include "content/WinterScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace content {

void RegisterBuildList(engine::SceneManager& scenes) {
  scenes.Register(0, "Splash", &SplashScene::Build);
  scenes.Register(1, "MainMenu", &MainMenuScene::Build);
  scenes.Register(2, "City", &CityScene::Build);
  scenes.Register(6, "Winter", &WinterScene::Build);
  // From here on the index comes from the scene's own constant, which must stay clear of 0, 1, 2
  // and 6.
  scenes.Register(MechTestArena::kBuildIndex, MechTestArena::kName, &MechTestArena::Build);
  scenes.Register(LoadoutScene::kBuildIndex, LoadoutScene::kName, &LoadoutScene::Build);
  scenes.Register(MechBattleScene::kBuildIndex, MechBattleScene::kName, &MechBattleScene::Build);
}

}  // namespace content

#include "content/BuildList.h"

#include "content/GameplayPlaceholderScene.h"
#include "content/MainMenuScene.h"
#include "content/SplashScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace content {

void RegisterBuildList(engine::SceneManager& scenes) {
  scenes.Register(0, "Splash", &SplashScene::Build);
  scenes.Register(1, "MainMenu", &MainMenuScene::Build);
  // Until the gameplay session exists, the gameplay indices hold a stand-in that leads back.
  scenes.Register(2, "City", [](engine::Scene& s) { GameplayPlaceholderScene::Build(s, "City"); });
  scenes.Register(6, "Winter", [](engine::Scene& s) { GameplayPlaceholderScene::Build(s, "Winter"); });
}

}  // namespace content

#include "content/BuildList.h"

#include "content/SplashScene.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace content {

void RegisterBuildList(engine::SceneManager& scenes) {
  scenes.Register(0, "Splash", &SplashScene::Build);
}

}  // namespace content

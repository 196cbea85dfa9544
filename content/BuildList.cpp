#include "content/BuildList.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"

namespace content {

void RegisterBuildList(engine::SceneManager& scenes) {
  // Until the splash exists, scene 0 is an empty stage.
  scenes.Register(0, "Splash", [](engine::Scene&) {});
}

}  // namespace content

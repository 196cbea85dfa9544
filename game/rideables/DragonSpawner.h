#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"

namespace kits {
class WaypointPath;
}

namespace game {

// Puts a dragon on a flight path over the city: each SpawnDragon() spawns the dragon template
// at the path's first point and sends it round the path. Called by the scene's events; with
// `spawnOnStart` one dragon is up as the scene starts.
class DragonSpawner : public engine::Component {
 public:
  engine::TemplateRef dragonTemplate;
  engine::Handle<kits::WaypointPath> waypointManager;
  bool spawnOnStart = false;

  DragonSpawner();

  // The dragon spawned, or nullptr without a template or a path.
  engine::SceneObject* SpawnDragon();

  void OnSceneStart() override;
};

}  // namespace game

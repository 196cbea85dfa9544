/*
 * SpawnDragon() checks everything it needs before it creates anything: the path must resolve and
 * the template must be both set and registered. It then wires up what it spawned, giving the
 * dragon's DeadDragon a pointer back to this spawner and its WaypointMover the path. A template
 * lacking either component still spawns.
 */
#include "game/rideables/DragonSpawner.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/rideables/DeadDragon.h"
#include "kits/waypoints/WaypointMover.h"
#include "kits/waypoints/WaypointPath.h"

namespace game {

DragonSpawner::DragonSpawner() {
  ExposeMethod("SpawnDragon", [this] { SpawnDragon(); });
}

void DragonSpawner::OnSceneStart() {
  if (spawnOnStart) SpawnDragon();
}

engine::SceneObject* DragonSpawner::SpawnDragon() {
  kits::WaypointPath* path = waypointManager.Get();
  if (path == nullptr || !dragonTemplate.IsSet() || !engine::Runtime::Current().Templates().Has(dragonTemplate.name)) {
    return nullptr;
  }
  engine::SceneObject& dragon = engine::Spawn(dragonTemplate, path->Point(0), engine::IdentityRotation());
  if (auto* dead = dragon.GetComponent<DeadDragon>()) dead->dragonSpawner = this;
  // Round the path from its start, where it was put: toward the second point.
  if (auto* mover = dragon.GetComponent<kits::WaypointMover>()) mover->SetPath(path, path->Next(0));
  return &dragon;
}

}  // namespace game

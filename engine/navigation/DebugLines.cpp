/*
 * Gathers overlay lines from the physics world and the navigation mesh into the caller's list,
 * passing over whichever is absent.
 */
#include "engine/navigation/DebugLines.h"

#include "engine/navigation/NavMesh.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void CollectDebugLines(std::vector<DebugLine>& out, unsigned flags) {
  if (PhysicsWorld* world = PhysicsWorld::Find()) world->DrawDebug(out, flags);
  if ((flags & kDrawNavMesh) != 0) {
    if (NavMesh* nav = NavMesh::Find()) nav->DrawDebug(out);
  }
}

}  // namespace engine

/*
 * Turns off the owner's renderer at scene start, leaving the object itself active.
 */
#include "game/missions/Waypoint.h"

#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"

namespace game {

void Waypoint::OnSceneStart() {
  if (auto* renderer = Owner().GetComponent<engine::Renderer>()) renderer->SetEnabled(false);
}

}  // namespace game

/*
 * Each frame compares the actor's distance from the player held by the shared AIContoller, and
 * destroys the root once it is far enough and out of view. The live counts are lowered only in
 * OnDestroyed, so OnFrame leaves them alone.
 */
#include "game/combat/DestroySceneObject.h"

#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "game/combat/AIContoller.h"

namespace game {

engine::SceneObject& DestroySceneObject::Root() const {
  engine::SceneObject* root = myRoot.Get();
  return root != nullptr ? *root : Owner();
}

void DestroySceneObject::OnFrame() {
  AIContoller* manager = AIContoller::manager.Get();
  if (manager == nullptr || !manager->player) return;
  const engine::Vector3 d = GetTransform().Position() - manager->player->GetTransform().Position();
  // The limit itself still counts as near: at exactly 150 with the default, the actor stays.
  if (glm::length(d) <= clearDistance) return;
  // Nobody sees it go: an actor still in a camera's view stays until it is out of it.
  if (const engine::Renderer* body = myBody.Get(); body != nullptr && body->IsVisible()) return;
  engine::Destroy(&Root());
}

void DestroySceneObject::OnDestroyed() {
  AIContoller* manager = AIContoller::manager.Get();
  if (manager == nullptr) return;
  // A count already at zero stays there rather than going negative.
  if (human && manager->currentHumans > 0) --manager->currentHumans;
  if (vehicle && manager->currentVehicles > 0) --manager->currentVehicles;
  if (dragon && manager->currentDragons > 0) --manager->currentDragons;
}

}  // namespace game

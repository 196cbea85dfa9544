/*
 * Restarts a real-time wait on each activation and deactivates the owner when it ends, growing it
 * meanwhile if asked.
 */
#include "game/missions/HideSceneObject.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/sequence/Sequence.h"

namespace game {

void HideSceneObject::OnActivate() {
  // Shown again: the time starts over.
  StopAllSequences();
  StartSequence(HideLater());
}

void HideSceneObject::OnFrame() {
  if (!increaseScale) return;
  engine::Transform& t = GetTransform();
  // Added per frame, not per second, so the growth follows the frame rate.
  t.SetLocalScale(t.LocalScale() + engine::Vector3(1.0f));
}

engine::Sequence HideSceneObject::HideLater() {
  co_await engine::WaitRealSeconds{time};
  Owner().SetActive(false);
}

}  // namespace game

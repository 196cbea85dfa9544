/*
 * Raises the object along the up axis by the animator's "speed" times the frame's time. An
 * animator already set is kept; without one nothing moves.
 */
#include "game/decor/RootMotionScript.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace game {

void RootMotionScript::OnCreate() {
  if (animator.Get() == nullptr) animator = Owner().GetComponent<engine::Animator>();
}

void RootMotionScript::OnAnimatorMove() {
  engine::Animator* a = animator.Get();
  if (a == nullptr) return;
  engine::Transform& t = Owner().GetTransform();
  t.SetPosition(t.Position() + engine::kUp * (a->GetFloat("speed") * engine::Time::DeltaTime()));
}

}  // namespace game

#pragma once
#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

// Lifts its object on each animator move by the animator's "speed" a second (a creature that
// climbs as it runs its clip).
class RootMotionScript : public engine::Component {
 public:
  engine::Handle<engine::Component> mycontroller;  // kept for the inspector
  engine::Handle<engine::Animator> animator;

  void OnCreate() override;
  void OnAnimatorMove() override;
};

}  // namespace game

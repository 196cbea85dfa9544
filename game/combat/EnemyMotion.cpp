#include "game/combat/EnemyMotion.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/animation/JointRig.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "kits/third_person/ThirdPersonController.h"

namespace game {

namespace {

// 0 below a, 1 above b, smooth between.
float Ramp(float x, float a, float b) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

}  // namespace

void EnemyMotion::OnAnimatorMove() {
  auto* animator = Owner().GetComponent<engine::Animator>();
  auto* rig = Owner().GetComponent<engine::JointRig>();
  if (animator == nullptr || rig == nullptr) return;
  if (const auto* agent = Owner().GetComponent<engine::NavMeshAgent>(); agent != nullptr && agent->IsActiveAndEnabled()) {
    // How it really walks: its walker's step when one moves it, else the agent's.
    const auto* walker = Owner().GetComponent<kits::ThirdPersonController>();
    const engine::Vector3 v = walker != nullptr && !agent->UpdatePosition() ? walker->Velocity() : agent->Velocity();
    animator->SetFloat("Speed", std::sqrt(v.x * v.x + v.z * v.z));
  } else if (agent != nullptr) {
    // Let go by its agent (knocked over, flung): a body that lands on the street.
    for (engine::Collider* c : Owner().GetComponents<engine::Collider>()) {
      if (c->IsTrigger()) c->SetTrigger(false);
    }
  }
  const float attack = animator->StateWeight("Attack");
  if (animator->IsInState("Attack")) phase_ = animator->NormalizedTime() - std::floor(animator->NormalizedTime());
  if (guns) {
    rig->SetPoseTarget(kAim, attack);
    return;
  }
  // The blow lands at 0.4 of the clip (its "Attack" event): wound up by 0.3, struck through by
  // 0.42, held a moment, and back by the end.
  const float windUp = Ramp(phase_, 0.05f, 0.3f) * (1.0f - Ramp(phase_, 0.3f, 0.4f));
  const float strike = Ramp(phase_, 0.3f, 0.42f) * (1.0f - Ramp(phase_, 0.6f, 0.95f));
  rig->SetPoseTarget(kWindUp, attack * windUp);
  rig->SetPoseTarget(kStrike, attack * strike);
}

}  // namespace game

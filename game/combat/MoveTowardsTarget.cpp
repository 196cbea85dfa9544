#include "game/combat/MoveTowardsTarget.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "game/combat/AgentSteering.h"
#include "game/combat/EnemyAIShoot.h"
#include "kits/car_physics/CarController.h"
#include "kits/third_person/ThirdPersonController.h"

namespace game {

namespace {
// A new path only once the goal has moved this far: the same chase, a replan now and then
// instead of every step.
constexpr float kReplanMetres = 0.5f;

template <typename T>
T* PlayersOwn() {
  T* found = nullptr;
  engine::ForEachRegistered<T>([&](T& c) {
    if (found == nullptr && c.Owner().CompareTag("Player")) found = &c;
  });
  return found;
}
}  // namespace

void MoveTowardsTarget::OnSceneStart() {
  walker_ = Owner().GetComponent<kits::ThirdPersonController>();
  FindTargetNow();
  // A player not found yet (spawned while no form is in play, or the form in play is neither on
  // foot nor in a car) is looked for again every targetCheckInterval; only a missing part of
  // the enemy itself keeps it off.
  if (!navMeshAgent || !animator) {
    engine::Log::Error("Required components not attached.");
    SetEnabled(false);
    return;
  }
  if (navMeshAgent->IsOnNavMesh()) GoTo(*navMeshAgent, GetTransform().Position());
}

void MoveTowardsTarget::FindTarget() {
  if (tp || car) return;
  const float now = static_cast<float>(engine::Time::SinceStart());
  if (searched_ && now - lastTargetCheckTime < targetCheckInterval) return;
  lastTargetCheckTime = now;
  FindTargetNow();
}

void MoveTowardsTarget::FindTargetNow() {
  searched_ = true;
  if (auto* character = PlayersOwn<kits::ThirdPersonController>()) {
    tp = character;
    target = &character->Owner();
  } else if (!car) {
    if (auto* vehicle = PlayersOwn<kits::CarController>()) {
      car = vehicle;
      target = &vehicle->Owner();
    }
  }
  engine::SceneObject* t = target.Get();
  EnemyAIShoot* gun = enemyAIShoot1.Get();
  if (t == nullptr || gun == nullptr || t->GetTransform().ChildCount() == 0) return;
  gun->player = &t->GetTransform().GetChild(0).Owner();
}

void MoveTowardsTarget::GoTo(engine::NavMeshAgent& agent, const engine::Vector3& to) {
  if (hasGoal_ && glm::length(to - goingTo_) < kReplanMetres) return;
  if (agent.SetDestination(to)) {
    goingTo_ = to;
    hasGoal_ = true;
  }
}

void MoveTowardsTarget::Face(const engine::Vector3& at) {
  if (walker_) return;  // its walker faces where it looks
  engine::Vector3 d = at - GetTransform().Position();
  d.y = 0.0f;
  if (glm::length(d) < 1e-5f) return;
  GetTransform().SetEulerAngles(engine::Vector3(0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f));
}

void MoveTowardsTarget::OnPhysicsStep() {
  engine::NavMeshAgent* agent = navMeshAgent.Get();
  if (agent == nullptr || !agent->IsActiveAndEnabled() || !agent->IsOnNavMesh()) return;
  FindTarget();
  engine::SceneObject* goal = target.Get();
  if (goal == nullptr) {  // nothing to go for this step: it stands
    if (kits::ThirdPersonController* legs = walker_.Get()) legs->Drive({});
    return;
  }
  EnemyAIShoot* gun = enemyAIShoot1.Get();
  const float range = gun != nullptr ? gun->attackDistance : 0.0f;
  engine::Animator* anim = animator.Get();
  const engine::Vector3 at = goal->GetTransform().Position();
  const float d = glm::length(at - GetTransform().Position());
  if (d > stoppingDistance) {
    GoTo(*agent, at);
    Face(at);
    if (d > range) {
      if (anim != nullptr) anim->SetBool("Run", true);
      agent->SetSpeed(kRunSpeed);
    } else {
      if (anim != nullptr) {
        anim->SetBool("Run", false);
        anim->SetBool("Walk", true);
      }
      agent->SetSpeed(kWalkSpeed);
    }
  } else {
    GoTo(*agent, GetTransform().Position());
    if (anim != nullptr) anim->SetBool("Run", false);
    Face(at);
  }
  const kits::ThirdPersonController* character = tp.Get();
  const bool fire = (character == nullptr || character->IsGrounded()) && d <= range && gun != nullptr;
  Drive(*agent, at, fire);
  if (fire) gun->Shoot();
}

void MoveTowardsTarget::Drive(engine::NavMeshAgent& agent, const engine::Vector3& at, bool fire) {
  kits::ThirdPersonController* legs = walker_.Get();
  if (legs == nullptr) return;
  kits::ControlState controls = AgentSteering::Walk(agent, *legs);
  AgentSteering::LookAt(controls, GetTransform().Position(), at);
  controls.fire = fire;
  legs->Drive(controls);
}

}  // namespace game

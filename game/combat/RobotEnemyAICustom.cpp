#include "game/combat/RobotEnemyAICustom.h"

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/CheckFailure.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/combat/AgentSteering.h"
#include "game/combat/DamageManager.h"
#include "game/session/MainManager.h"
#include "kits/third_person/ThirdPersonController.h"
#include "kits/weapon_effects/Launcher.h"

namespace game {

namespace {
// A new path only when the player has moved this far from the last one: the crowd replans
// once a step, not once a frame per enemy, and the chase looks the same.
constexpr float kReplanMetres = 0.5f;
// Shots go for the middle of the player's body, not its feet.
const engine::Vector3 kChest(0.0f, 1.2f, 0.0f);

void Face(engine::Transform& self, const engine::Vector3& at) {
  engine::Vector3 d = at - self.Position();
  d.y = 0.0f;
  if (glm::length(d) < 1e-5f) return;
  self.SetEulerAngles(engine::Vector3(0.0f, glm::degrees(std::atan2(d.x, d.z)), 0.0f));
}
}  // namespace

RobotEnemyAICustom::RobotEnemyAICustom() {
  ExposeMethod("Attack", [this] { Attack(); });
  ExposeMethod("ShootHandGunRight", [this] { ShootHandGunRight(); });
  ExposeMethod("ShootHandGunLeft", [this] { ShootHandGunLeft(); });
  ExposeMethod("reloadFalse", [this] { reloadFalse(); });
  ExposeMethod("death", [this] { death(); });
}

void RobotEnemyAICustom::OnSceneStart() {
  if (MainManager* main = MainManager::instance.Get()) {
    if (engine::SceneObject* robot = main->CurrentRobot()) player = robot;
  }
  agent = Owner().GetComponent<engine::NavMeshAgent>();
  animator = Owner().GetComponent<engine::Animator>();
  walker = Owner().GetComponent<kits::ThirdPersonController>();
  sceneStarted_ = true;
  StartSequence(CheckSequence());
}

void RobotEnemyAICustom::OnActivate() {
  if (!sceneStarted_) return;  // the first time, scene start sets it up
  if (MainManager* main = MainManager::instance.Get()) {
    if (engine::SceneObject* robot = main->CurrentRobot()) player = robot;
  }
  hasChased_ = false;
  if (engine::NavMeshAgent* a = agent.Get(); a != nullptr && a->IsOnNavMesh()) a->SetStopped(false);
  StartSequence(CheckSequence());
}

void RobotEnemyAICustom::OnDeactivate() { player.Reset(); }

bool RobotEnemyAICustom::Chasing() const {
  const engine::NavMeshAgent* a = agent.Get();
  return player && a != nullptr && a->IsActiveAndEnabled();
}

void RobotEnemyAICustom::Chase(engine::NavMeshAgent& a, const engine::Vector3& to) {
  if (!a.IsOnNavMesh()) return;  // off the surface (just spawned, knocked down): no path yet
  if (hasChased_ && glm::length(to - chasedTo_) < kReplanMetres) return;
  if (a.SetDestination(to)) {
    chasedTo_ = to;
    hasChased_ = true;
  }
}

void RobotEnemyAICustom::OnFrame() {
  if (!Chasing()) {
    if (kits::ThirdPersonController* legs = walker.Get()) legs->Drive({});  // nobody to chase: it stands
    return;
  }
  Chase(*agent, player->GetTransform().Position());
  Drive();
}

void RobotEnemyAICustom::Drive() {
  kits::ThirdPersonController* legs = walker.Get();
  if (legs == nullptr) return;
  kits::ControlState controls = AgentSteering::Walk(*agent, *legs);
  if (inReach_) {
    AgentSteering::LookAt(controls, GetTransform().Position(), facing_);
    controls.fire = !realod;
  }
  legs->Drive(controls);
}

engine::Sequence RobotEnemyAICustom::CheckSequence() {
  co_await engine::WaitSeconds{1.0};
  while (Chasing()) {
    Check();
    co_await engine::WaitSeconds{1.0};
  }
}

void RobotEnemyAICustom::Check() {
  engine::NavMeshAgent& a = *agent;
  const engine::Vector3 target = player->GetTransform().Position();
  engine::Rigidbody* body = Owner().GetComponent<engine::Rigidbody>();
  engine::Animator* anim = animator.Get();
  if (glm::length(target - GetTransform().Position()) < AttackDistance) {
    a.SetStopped(true);
    if (anim != nullptr) {
      anim->SetBool("Run", false);
      anim->SetBool("Attack", !realod);
    }
    inReach_ = true;
    facing_ = target;
    if (!walker) Face(GetTransform(), target);  // a walker turns to it itself
    if (!IsAnimal && body != nullptr) body->SetKinematic(true);
    return;
  }
  // While its agent walks it, the body stays kinematic: the agent owns the position, and a
  // free body would fall and fight it every step. A knock-over frees it (damage receiver).
  if (anim != nullptr) {
    anim->SetBool("Run", true);
    anim->SetBool("Attack", false);
  }
  inReach_ = false;
  hasChased_ = false;
  Chase(a, target);
  a.SetStopped(false);
}

void RobotEnemyAICustom::Attack() {
  const engine::SceneObject* centre = attackPos.Get();
  const engine::Vector3 at = (centre != nullptr ? *centre : Owner()).GetTransform().Position();
  // Handles first: a blow may end the level or remove what it struck.
  std::vector<engine::Handle<engine::SceneObject>> struck;
  for (engine::Collider* c : engine::Physics::OverlapSphere(at, kAttackRadius)) struck.emplace_back(&c->Owner());
  for (const auto& h : struck) {
    engine::SceneObject* o = h.Get();
    if (o == nullptr || !o->CompareTag("Player")) continue;
    if (DamageManager* receiver = o->GetComponent<DamageManager>()) receiver->ApplyDamage(DamagePack{damageAmount, {}});
  }
}

void RobotEnemyAICustom::ShootHandGunRight() { Shoot(1); }
void RobotEnemyAICustom::ShootHandGunLeft() { Shoot(0); }

void RobotEnemyAICustom::Shoot(std::size_t gun) {
  if (gun >= handGuns.size()) {
    engine::ReportFailureOnce("RobotEnemyAICustom " + Name(), "no hand gun " + std::to_string(gun));
    return;
  }
  engine::SceneObject* g = handGuns[gun].Get();
  kits::Launcher* launcher = g != nullptr ? g->GetComponent<kits::Launcher>() : nullptr;
  if (launcher == nullptr) return;
  if (const engine::SceneObject* p = player.Get()) {
    launcher->FireAt(p->GetTransform().Position() + kChest);
  } else {
    launcher->Fire();
  }
}

}  // namespace game

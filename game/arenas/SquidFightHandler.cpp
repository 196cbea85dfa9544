/*
 * Runs a squid arena: the robot's entry and exit switch the fight on and off, and each reported
 * kill schedules a replacement. Several trigger areas can share one fight, because an area may
 * name another handler and Fight() then leads to that one, which holds the lists, the counts and
 * fightOn. Entering clears the ordinary enemies, wakes the listed squids and puts the robot in
 * kung-fu mode; leaving reverses this except for the removed enemies. Squids get into the lists
 * through the Add methods, and the Remove methods count a kill and start the timed spawn.
 */
#include "game/arenas/SquidFightHandler.h"

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/CheckFailure.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/arenas/KickBoxingHandler.h"
#include "game/combat/AiActor.h"
#include "game/combat/CreateAI.h"
#include "game/combat/PowersHandler.h"
#include "game/combat/RobotEnemyAICustom.h"
#include "kits/third_person/AiHitController.h"
#include "kits/third_person/ThirdPersonController.h"

namespace game {

engine::Handle<SquidFightHandler> SquidFightHandler::instance;

namespace {

// Serves both lists. With a null item it still sweeps out the dead entries.
template <typename T>
void Remove(std::vector<engine::Handle<T>>& list, const T* item) {
  // Dead entries go as well: a squid destroyed by other means leaves an empty handle.
  list.erase(std::remove_if(list.begin(), list.end(), [item](const engine::Handle<T>& h) { return !h || h.Get() == item; }),
             list.end());
}

}  // namespace

SquidFightHandler::SquidFightHandler() {
  // Invoke finds the delayed spawns by these names, so they must match the strings used in the two
  // Remove methods.
  ExposeMethod("SpawnSquid", [this] { SpawnSquid(); });
  ExposeMethod("SpawnSquidRobot", [this] { SpawnSquidRobot(); });
}

SquidFightHandler* SquidFightHandler::Current() {
  // The area last entered wins, and it stays current after the robot leaves. Before a first entry,
  // or once that area is destroyed, an area found in the scene stands in, resolved to the handler
  // of its fight.
  if (SquidFightHandler* area = instance.Get()) return area;
  SquidFightHandler* any = engine::FindObjectOfType<SquidFightHandler>();
  return any != nullptr ? &any->Fight() : nullptr;
}

// Follows one link only: the named handler's own _squidFightHandler isn't looked at, so an area
// should name the handler that really holds the fight.
SquidFightHandler& SquidFightHandler::Fight() {
  SquidFightHandler* named = _squidFightHandler.Get();
  return named != nullptr ? *named : *this;
}

// ---------------------------------------------------------------------------------------------
// The area.

bool SquidFightHandler::IsRobot(const engine::Collider& other) {
  // The tag and the PowersHandler must be on the collider's own object. A player whose isRobot is
  // false doesn't start or end a fight.
  const engine::SceneObject& o = other.Owner();
  if (!o.CompareTag("Player")) return false;
  const auto* powers = o.GetComponent<PowersHandler>();
  return powers != nullptr && powers->isRobot;
}

void SquidFightHandler::OnTriggerEnter(engine::Collider& other) {
  if (!IsRobot(other)) return;
  instance = this;
  // Works on this area's own spawner, not on the one of the shared fight; StartSpawningAI on exit
  // does the same, so the two calls stay paired.
  StopSpawningAI();
  SquidFightHandler& fight = Fight();
  // Kept as a flag as well as applied to the lists, because a squid spawned later reads it to know
  // whether to start awake.
  fight.fightOn = true;
  fight.EnableSquidFight();
  fight.EnableSquidSpawnMachines();
  // Gives the robot the stick directly, without the video offer or the spring jump.
  if (KickBoxingHandler* kungfu = KickBoxingHandler::Instance()) kungfu->EnterKungfuMode();
  engine::Log::Info("Squid fight: on");
}

void SquidFightHandler::OnTriggerExit(engine::Collider& other) {
  if (!IsRobot(other)) return;
  StartSpawningAI();
  SquidFightHandler& fight = Fight();
  fight.fightOn = false;
  fight.DisableSquidFight();
  fight.DisableSquidSpawnMachine();
  if (KickBoxingHandler* kungfu = KickBoxingHandler::Instance()) kungfu->ExitKungfuMode();
  // The counts aren't reset on leaving, so they are totals over all visits.
  engine::Log::Info("Squid fight: off after " + std::to_string(fight.squidsDestroyed) + " squids and " +
                    std::to_string(fight.squidRobotsDestroyed) + " squid robots");
}

void SquidFightHandler::StopSpawningAI() {
  RemoveOrdinaryEnemies();
  if (CreateAI* spawner = _createAIRobot.Get()) spawner->createHumans = false;
}

void SquidFightHandler::StartSpawningAI() {
  if (CreateAI* spawner = _createAIRobot.Get()) spawner->createHumans = true;
}

// Every enemy robot the spawner put down, of every kind (the kit's AI fighters marked as
// enemies); the squids are marked otherwise and stay.
void SquidFightHandler::RemoveOrdinaryEnemies() {
  // Gathered first and destroyed afterwards, so the registry isn't changed while it is being
  // walked.
  std::vector<engine::SceneObject*> doomed;
  engine::ForEachRegistered<AiActor>([&](AiActor& actor) {
    if (actor.isEnemy && actor.Owner().GetComponent<kits::AiHitController>() != nullptr) doomed.push_back(&actor.Owner());
  });
  for (engine::SceneObject* o : doomed) engine::Destroy(o);
}

// ---------------------------------------------------------------------------------------------
// The fight.

void SquidFightHandler::SetAwake(RobotEnemyAICustom& squid, bool awake) {
  squid.SetEnabled(awake);
  // Waking only needs the component enabled. Putting to sleep needs the steps below, because a
  // disabled AI no longer updates what it last set: the run and attack animations, the agent's
  // path and the walking input.
  if (awake) return;
  engine::SceneObject& o = squid.Owner();
  if (auto* animator = o.GetComponent<engine::Animator>()) {
    animator->SetBool("Run", false);
    animator->SetBool("Attack", false);
  }
  if (auto* agent = o.GetComponent<engine::NavMeshAgent>(); agent != nullptr && agent->IsOnNavMesh()) {
    agent->SetStopped(true);
  }
  // An empty drive input replaces the last one, which would otherwise keep the body walking.
  if (auto* legs = o.GetComponent<kits::ThirdPersonController>()) legs->Drive({});
}

// Switches the hit controller and the AI together. A robot without a RobotEnemyAICustom has just
// its controller switched.
void SquidFightHandler::SetAwake(kits::AiHitController& robot, bool awake) {
  robot.SetEnabled(awake);
  // The controller's fighting is done by the AI on its body.
  if (auto* ai = robot.Owner().GetComponent<RobotEnemyAICustom>()) SetAwake(*ai, awake);
}

void SquidFightHandler::EnableSquidFight() {
  // Entries can be dead here, since a squid destroyed without a Remove call stays listed until the
  // next removal, so each handle is checked.
  for (const auto& squid : _robotEnemyAiCustom) {
    if (RobotEnemyAICustom* s = squid.Get()) SetAwake(*s, true);
  }
  for (const auto& robot : _fsmBC) {
    if (kits::AiHitController* r = robot.Get()) SetAwake(*r, true);
  }
}

void SquidFightHandler::DisableSquidFight() {
  for (const auto& squid : _robotEnemyAiCustom) {
    if (RobotEnemyAICustom* s = squid.Get()) SetAwake(*s, false);
  }
  for (const auto& robot : _fsmBC) {
    if (kits::AiHitController* r = robot.Get()) SetAwake(*r, false);
  }
}

void SquidFightHandler::EnableSquidSpawnMachines() {
  for (const auto& machine : squidSpawningMachines) {
    engine::SceneObject* m = machine.Get();
    // A machine that is gone or has no animator is passed over.
    if (auto* animator = m != nullptr ? m->GetComponent<engine::Animator>() : nullptr) animator->SetEnabled(true);
  }
}

void SquidFightHandler::DisableSquidSpawnMachine() {
  for (const auto& machine : squidSpawningMachines) {
    engine::SceneObject* m = machine.Get();
    if (auto* animator = m != nullptr ? m->GetComponent<engine::Animator>() : nullptr) animator->SetEnabled(false);
  }
}

void SquidFightHandler::AddSquidToList(RobotEnemyAICustom* squid) {
  SquidFightHandler& fight = Fight();
  // Stored in the shared fight's list, whichever area was called, so that EnableSquidFight and
  // DisableSquidFight reach the squid.
  if (squid != nullptr) fight._robotEnemyAiCustom.emplace_back(squid);
}

void SquidFightHandler::AddSquidRobotToList(kits::AiHitController* robot) {
  SquidFightHandler& fight = Fight();
  if (robot != nullptr) fight._fsmBC.emplace_back(robot);
}

// Each kill is replaced once, 3 s after it, whether or not the robot is still in the area.
void SquidFightHandler::RemoveSquidFromList(RobotEnemyAICustom* squid) {
  // Call this once per kill: each call raises the count and schedules a spawn, whether or not the
  // squid was in the list.
  SquidFightHandler& fight = Fight();
  Remove(fight._robotEnemyAiCustom, squid);
  ++fight.squidsDestroyed;
  engine::Log::Info("SquidDestroyed: squid " + std::to_string(fight.squidsDestroyed));
  // Invoked on the shared fight, so the replacement uses that handler's spawn points, template and
  // fightOn.
  fight.Invoke("SpawnSquid", kRespawnSeconds);
}

void SquidFightHandler::RemoveSquidRobotFromList(kits::AiHitController* robot) {
  SquidFightHandler& fight = Fight();
  Remove(fight._fsmBC, robot);
  ++fight.squidRobotsDestroyed;
  engine::Log::Info("SquidDestroyed: squid robot " + std::to_string(fight.squidRobotsDestroyed));
  fight.Invoke("SpawnSquidRobot", kRespawnSeconds);
}

engine::SceneObject* SquidFightHandler::SpawnAtRandomPoint(const engine::TemplateRef& templ) {
  // Without points or a template the kill isn't replaced; the failure is reported and the fight
  // goes on with fewer squids.
  if (squidSpawnPoints.empty() || !templ.IsSet()) {
    engine::ReportFailureOnce("SquidFightHandler " + Name(), "no spawn points or template to replace a squid");
    return nullptr;
  }
  const int pick = engine::Random::Range(0, static_cast<int>(squidSpawnPoints.size()));
  engine::SceneObject* point = engine::At(squidSpawnPoints, pick).Get();
  // A picked point that has been destroyed skips this replacement; no other point is tried.
  if (point == nullptr) return nullptr;
  engine::ObjectTemplates::SpawnOptions options;
  options.position = point->GetTransform().Position();
  options.rotation = point->GetTransform().Rotation();
  // Spawned inactive so that the caller can set the AI's enabled state before the object comes to
  // life.
  options.inactive = true;
  return &engine::Spawn(templ.name, options);
}

void SquidFightHandler::SpawnSquid() {
  engine::SceneObject* squid = SpawnAtRandomPoint(squidTemplate);
  if (squid == nullptr) return;
  auto* ai = squid->GetComponent<RobotEnemyAICustom>();
  // Must come before SetActive. If the robot left during the 3 s wait, fightOn is false and the
  // squid appears asleep; the next entry wakes it through the list.
  if (ai != nullptr) ai->SetEnabled(fightOn);
  squid->SetActive(true);
  AddSquidToList(ai);
}

void SquidFightHandler::SpawnSquidRobot() {
  engine::SceneObject* robot = SpawnAtRandomPoint(squidRobotTemplate);
  if (robot == nullptr) return;
  auto* controller = robot->GetComponent<kits::AiHitController>();
  // A template without the controller still yields a visible robot, but its AI isn't touched and
  // AddSquidRobotToList ignores the null, so the fight doesn't switch it.
  if (controller != nullptr) {
    controller->SetEnabled(fightOn);
    if (auto* ai = robot->GetComponent<RobotEnemyAICustom>()) ai->SetEnabled(fightOn);
  }
  robot->SetActive(true);
  AddSquidRobotToList(controller);
}

}  // namespace game

/*
 * Tracks one object's hit points, decides when it dies and settles what follows. Damage arrives by
 * message or direct call, lowers HP, is passed on to the object's AI and ends in Dead once HP
 * reaches zero; a push through ApplyForce leaves HP alone and schedules Dead by name instead. Dead
 * reports the death by role, then removes the object or returns it to its pool. The reporters
 * share isDead, so the first whose role fits claims the death and the others that test it stay
 * silent.
 */
#include "game/combat/DamageManager.h"

#include <limits>

#include "engine/core/CheckFailure.h"
#include "engine/core/Random.h"
#include "engine/messaging/Messages.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/World.h"
#include "game/Messages.h"
#include "game/arenas/SquidFightHandler.h"
#include "game/combat/HealthManager.h"
#include "game/combat/RobotEnemyAICustom.h"
#include "game/economy/CoinsGenerator.h"
#include "game/session/MainManager.h"
#include "game/shell/AchievementsAndVCHandler.h"
#include "kits/car_physics/CarController.h"
#include "kits/third_person/AiHitController.h"
#include "kits/third_person/DamageTaker.h"
#include "kits/traffic/AIVehicle.h"

namespace game {

namespace {

constexpr double kKnockedOverSeconds = 4.0;
constexpr double kEffectSeconds = 2.0;
constexpr double kWreckSeconds = 2.5;

// The run's achievement counters: read, plus one, written back.
void RaiseCounter(int DATA::*counter) { AchievementsAndVCHandler::Raise(counter); }

// Without a MainManager the form counts as robot, so neither the octopus nor the dragon counter
// rises.
playerstate CurrentForm() {
  MainManager* main = MainManager::instance.Get();
  return main != nullptr ? main->currentState : playerstate::robot;
}

// The first live component that implements DamageTaker, found by cast because the AI's concrete
// class is not known here.
kits::DamageTaker* AiOf(engine::SceneObject& o) {
  for (const auto& c : o.Components()) {
    if (!c->IsAlive()) continue;
    if (auto* taker = dynamic_cast<kits::DamageTaker*>(c.get())) return taker;
  }
  return nullptr;
}

}  // namespace

DamageManager::DamageManager() {
  engine::ReceiveMessage(*this, messages::ApplyDamage, [this](const DamagePack& d) { ApplyDamage(d); });
  engine::ReceiveMessage(*this, messages::ApplyForce, [this](const engine::Vector3& dir) { ApplyForce(dir); });
  // Invoke and CancelInvoke find the method by this string, so it must match the name used in
  // ApplyForce and ReturnToPool.
  ExposeMethod("Dead", [this] { Dead(); });
  ExposeMethod("DestroyCarUsingSuperJump", [this] { DestroyCarUsingSuperJump(); });
}

// At scene start rather than creation: a spawner that adds this component to a live object
// configures it after the creation step has run.
void DamageManager::OnSceneStart() {
  configuredHP_ = HP;
  // The upper bound is exclusive, so the result is an index into Effect. It is drawn once, and a
  // pooled object keeps the same effect through all its lives.
  effectnumber = engine::Random::Range(0, static_cast<int>(Effect.size()));
}

void DamageManager::OnActivate() {
  // Only ReturnToPool raises this flag, so a first activation keeps the HP the scene configured;
  // configuredHP_ may not have been captured by then.
  if (!pooled_) return;
  // A pooled object comes back as a new one: full hit points, its death not yet reported.
  pooled_ = false;
  HP = configuredHP_;
  isDead = false;
  LatestHit.Reset();
}

void DamageManager::ApplyDamage(DamagePack damage) {
  // Ignores hits on an object already below zero: with HP 10, a hit of 15 leaves -5 and runs Dead,
  // and the next hit stops here.
  if (HP < 0.0f) return;
  LatestHit = damage.Owner;
  HP -= static_cast<float>(damage.Damage);
  // The AI hears of the hit before AfterDamage can run Dead, so it is told of the killing blow
  // too.
  HandDamageToAi(damage.Damage, damage.Owner.Get());
  AfterDamage();
}

// Damage with no known attacker: LatestHit keeps its earlier value and the AI is given the object
// itself as sender.
void DamageManager::ApplyDamage(int damage) {
  if (HP < 0.0f) return;
  HP -= static_cast<float>(damage);
  HandDamageToAi(damage, &Owner());
  AfterDamage();
}

void DamageManager::HandDamageToAi(int damage, engine::SceneObject* sender) {
  if (!isEnemy) return;
  kits::DamageTaker* ai = AiOf(Owner());
  if (ai == nullptr) return;
  kits::DamageRecord record;
  record.damageValue = damage;
  record.hitPosition = GetTransform().Position();
  record.sender = sender;
  ai->TakeDamage(record);
}

void DamageManager::AfterDamage() {
  if (isPlayer) {
    if (HealthManager* health = Owner().GetComponent<HealthManager>()) health->damageReceivedTraffic();
  }
  if (HP <= 0.0f) Dead();
}

void DamageManager::ApplyForce(engine::Vector3 dir) {
  // The effects component of the powers joins here when the powers bring it.
  if (auto* agent = Owner().GetComponent<engine::NavMeshAgent>()) agent->SetEnabled(false);
  if (auto* driver = Owner().GetComponent<kits::AIVehicle>()) driver->SetEnabled(false);
  if (auto* car = Owner().GetComponent<kits::CarController>()) car->SetEnabled(false);
  // DamageTaker has to be cast across to Component to be disabled; with no AI the cast yields null
  // and the step is skipped.
  if (auto* ai = dynamic_cast<engine::Component*>(AiOf(Owner()))) ai->SetEnabled(false);
  auto* body = Owner().GetComponent<engine::Rigidbody>();
  if (body == nullptr) return;  // nothing to fling, and so no death either
  // A kinematic body ignores forces, so this must come before AddForce.
  body->SetKinematic(false);
  body->SetInterpolation(engine::RigidbodyInterpolation::None);
  body->SetConstraints(engine::RigidbodyConstraints::None);
  // Scaling by mass makes dir the change in velocity whatever the body weighs: a dir of length 5
  // on a mass of 1000 is an impulse of 5000, which is again 5 units per second.
  body->AddForce(dir * body->Mass(), engine::ForceMode::Impulse);
  Invoke("Dead", kKnockedOverSeconds);
}

// Can run more than once, for instance when a shot kills an object whose knock-over is still
// pending. OnDead is sent each time, while isDead keeps the guarded reports to one. Remove comes
// last because the reports still read the object's position and components.
void DamageManager::Dead() {
  engine::SendMessage(Owner(), messages::OnDead);
  ReportEnemy();
  ReportSquid();
  ReportRole();
  Remove();
}

void DamageManager::ReportEnemy() {
  if (!isEnemy || isDead) return;
  isDead = true;
  MainManager* main = MainManager::instance.Get();
  if (_enemyType == EnemyType::Summer_Enemy) {
    if (main != nullptr) main->EnemyKilled(100);
    if (CoinsGenerator* coins = CoinsGenerator::instance.Get()) coins->Add();
  } else {
    if (main != nullptr) main->EnemyKilled(200);
  }
  RaiseCounter(&DATA::Kill30Enemies);
  // The form counters add to the general one: a kill as octopus raises both Kill30Enemies and
  // OctopusKill30Enemies.
  const playerstate form = CurrentForm();
  if (form == playerstate::octopus) RaiseCounter(&DATA::OctopusKill30Enemies);
  if (form == playerstate::dragon) RaiseCounter(&DATA::JetKills20);
  if (_enemyType == EnemyType::Summer_Enemy) {
    if (engine::SceneObject* effect = SpawnEffect(3.0f, engine::EulerToQuaternion({-90.0f, 0.0f, 0.0f}))) {
      engine::Destroy(effect, kEffectSeconds);
    }
  } else {
    // Winter's effects stay where the enemy fell.
    SpawnEffect(3.0f, GetTransform().LocalRotation());
  }
}

void DamageManager::ReportSquid() {
  if (!isSquid || isDead) return;
  isDead = true;
  // The squid fight replaces it; a squid killed before any fight began is still replaced.
  if (SquidFightHandler* fight = SquidFightHandler::Current()) {
    fight->RemoveSquidFromList(Owner().GetComponent<RobotEnemyAICustom>());
  }
  if (MainManager* main = MainManager::instance.Get()) main->SquidDestroyed();
  if (engine::SceneObject* effect = SpawnEffect(1.0f, engine::EulerToQuaternion({-90.0f, 0.0f, 0.0f}))) {
    engine::Destroy(effect, kEffectSeconds);
  }
}

void DamageManager::ReportRole() {
  MainManager* main = MainManager::instance.Get();
  // The first matching flag decides, so an object that is both squid robot and traffic car is
  // reported as a squid robot.
  if (isSquidRobot) {
    if (isDead) return;
    isDead = true;
    if (SquidFightHandler* fight = SquidFightHandler::Current()) {
      fight->RemoveSquidRobotFromList(Owner().GetComponent<kits::AiHitController>());
    }
    if (main != nullptr) main->SquidDestroyed();
    if (engine::SceneObject* effect = SpawnEffect(1.0f, engine::EulerToQuaternion({-90.0f, 0.0f, 0.0f}))) {
      engine::Destroy(effect, kEffectSeconds);
    }
  } else if (isTrafficCar) {
    if (isDead) return;
    isDead = true;
    if (main != nullptr) main->CarDestroyed();
    engine::SceneObject* wreck = SpawnWreck();
    RaiseCounter(&DATA::DestroyTrafficCars);
    if (wreck != nullptr) engine::Destroy(wreck, kWreckSeconds);
  } else if (isPlayer) {
    if (isDead) return;
    isDead = true;
    if (main != nullptr) main->LevelFailed();
  } else if (isHighwayTraffic) {
    // No guard: every death of highway traffic leaves an effect that stays.
    SpawnEffect(1.0f, engine::EulerToQuaternion({-90.0f, 0.0f, 0.0f}));
  }
}

void DamageManager::Remove() {
  // Pooling outranks the role: a pooled traffic car is deactivated, not destroyed. An object that
  // matches no branch stays in the scene.
  if (objPool) {
    ReturnToPool();
  } else if (isTrafficCar) {
    engine::Destroy(&Owner());
  } else if (isPlayer) {
    // A dead form burns where it fell; the failed level takes it from here.
    if (engine::SceneObject* flames = fire.Get()) flames->SetActive(true);
  } else if (isEnemy || isSquid || isSquidRobot) {
    engine::Destroy(&Owner());
  }
}

// A shortcut past Dead: no OnDead message is sent and no achievement counter rises. Setting isDead
// keeps a Dead that falls within the last 0.1 s from counting the car again.
void DamageManager::DestroyCarUsingSuperJump() {
  if (isDead) return;
  isDead = true;
  if (MainManager* main = MainManager::instance.Get()) main->CarDestroyed();
  SpawnWreck();
  engine::Destroy(&Owner(), 0.1);
}

// Returns null when no effect is configured, so callers that time its removal must test the
// result. The lift is along the world's up axis, whatever way the object is turned.
engine::SceneObject* DamageManager::SpawnEffect(float lift, const engine::Quaternion& rotation) {
  if (Effect.empty()) {
    engine::ReportFailureOnce("DamageManager " + Name(), "no death effect configured");
    return nullptr;
  }
  const engine::TemplateRef& effect = engine::At(Effect, effectnumber);
  return &engine::Spawn(effect, GetTransform().Position() + engine::Vector3(0.0f, lift, 0.0f), rotation);
}

engine::SceneObject* DamageManager::SpawnWreck() {
  if (!destroyedCar.IsSet()) {
    engine::ReportFailureOnce("DamageManager " + Name(), "no wreck configured");
    return nullptr;
  }
  return &engine::Spawn(destroyedCar, GetTransform().Position() + engine::Vector3(0.0f, 0.2f, 0.0f),
                        engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
}

void DamageManager::ReturnToPool() {
  // A knock-over's pending death must not strike the object's next life.
  CancelInvoke("Dead");
  // Tells the next OnActivate to restore HP and clear isDead; without it the object would come
  // back dead.
  pooled_ = true;
  Owner().SetActive(false);
}

}  // namespace game

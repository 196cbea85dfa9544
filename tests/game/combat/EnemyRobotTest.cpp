#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/JointRig.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/Renderer.h"
#include "engine/scene/World.h"
#include "game/combat/AIContoller.h"
#include "kits/weapon_effects/ProjectilePool.h"
#include "game/combat/DamageManager.h"
#include "game/combat/DestroySceneObject.h"
#include "game/combat/EnemyMotion.h"
#include "game/combat/EnemyRobot.h"
#include "game/combat/RobotEnemyAICustom.h"
#include "kits/third_person/AiMeleeController.h"
#include "kits/third_person/CharacterHealth.h"
#include "kits/third_person/ThirdPersonController.h"
#include "tests/game/session/CityWorld.h"

using engine::SceneObject;
using engine::Vector3;
using game::EnemyRobot;
using session_testing::CityWorld;

namespace {

// Survival: kills and losses never end the level early, so a fight can be watched.
struct Arena : CityWorld {
  Arena() : CityWorld({1, 0}) { Land(); }
  SceneObject& Robot() { return *Main().CurrentRobot(); }
  float PlayerHp() { return Robot().GetComponent<game::DamageManager>()->HP; }
  // An enemy of the kind, put down `ahead` metres along the street from the player's robot.
  SceneObject& Enemy(EnemyRobot::Kind kind, Vector3 offset) {
    SceneObject& actor = engine::CreateObject("TestEnemy");
    actor.GetTransform().SetPosition(Robot().GetTransform().Position() + offset);
    EnemyRobot::Build(actor, kind);
    auto& damage = actor.AddComponent<game::DamageManager>();
    damage.isEnemy = true;
    damage.Effect = {{"EnemyExplosion"}};
    Frames(1);
    return actor;
  }
};

float Distance(SceneObject& a, SceneObject& b) {
  Vector3 d = a.GetTransform().Position() - b.GetTransform().Position();
  d.y = 0.0f;
  return glm::length(d);
}

TEST(EnemyRobot, BrawlerRunsAtThePlayerThroughTheCrowdAndPunchesItsHealthDown) {
  Arena city;
  SceneObject& enemy = city.Enemy(EnemyRobot::Kind::Brawler, {0.0f, 0.0f, 14.0f});
  auto* agent = enemy.GetComponent<engine::NavMeshAgent>();
  ASSERT_NE(agent, nullptr);
  ASSERT_TRUE(agent->IsOnNavMesh());
  auto& ai = *enemy.GetComponent<game::RobotEnemyAICustom>();
  EXPECT_EQ(ai.player.Get(), &city.Robot()) << "the session's robot is its target";
  auto& rig = *enemy.GetComponent<engine::JointRig>();
  auto& animator = *enemy.GetComponent<engine::Animator>();
  const float start = Distance(enemy, city.Robot());
  const float hp = city.PlayerHp();
  const float health = city.Robot().GetComponent<kits::CharacterHealth>()->CurrentHealth();
  float fastest = 0.0f, strike = 0.0f, closest = start;
  bool attacked = false;
  for (int i = 0; i < 60 * 10 && city.PlayerHp() >= hp; ++i) {
    city.Frames(1);
    fastest = std::max(fastest, rig.Speed());
    strike = std::max(strike, rig.PoseWeight(game::EnemyMotion::kStrike));
    closest = std::min(closest, Distance(enemy, city.Robot()));
    attacked = attacked || animator.IsInState("Attack");
  }
  EXPECT_LT(closest, ai.AttackDistance) << "it came into reach";
  EXPECT_GT(fastest, 2.0f) << "its legs strode as it ran (no sliding statue)";
  EXPECT_TRUE(attacked);
  EXPECT_GT(strike, 0.5f) << "the fist swung before the blow landed";
  EXPECT_LT(city.PlayerHp(), hp) << "the blow reached the player's damage receiver";
  EXPECT_LT(city.Robot().GetComponent<kits::CharacterHealth>()->CurrentHealth(), health) << "and its health bar";
  // Standing in reach, not walking into the player.
  EXPECT_GT(closest, 1.0f);
  EXPECT_TRUE(agent->IsStopped());
}

TEST(EnemyRobot, GunnerStopsAtRangeAndItsHandGunsHitThePlayerThroughTheWeaponKit) {
  Arena city;
  SceneObject& enemy = city.Enemy(EnemyRobot::Kind::Gunner, {0.0f, 0.0f, 30.0f});
  auto& ai = *enemy.GetComponent<game::RobotEnemyAICustom>();
  ASSERT_EQ(ai.handGuns.size(), 2u);
  auto& rig = *enemy.GetComponent<engine::JointRig>();
  const float hp = city.PlayerHp();
  float aim = 0.0f;
  for (int i = 0; i < 60 * 15 && city.PlayerHp() >= hp; ++i) {
    city.Frames(1);
    aim = std::max(aim, rig.PoseWeight(game::EnemyMotion::kAim));
  }
  EXPECT_GT(EnemyRobot::Shots().Fired(), 0u) << "the hand guns fired from the attack clip";
  EXPECT_LT(city.PlayerHp(), hp);
  EXPECT_GT(aim, 0.8f) << "guns brought up level";
  const float d = Distance(enemy, city.Robot());
  EXPECT_LT(d, ai.AttackDistance + 6.0f);
  EXPECT_GT(d, 8.0f) << "it fights from range, not fist reach";
}

// Enemies walk on the player's kind of legs: their AI writes controls (a walk along the crowd's
// steering, eyes on the player in reach) that the third-person controller moves them by. With
// the controller switched off the agent alone does not move them.
TEST(EnemyRobot, EnemiesMoveThroughTheControlsTheirAiWritesForTheirWalker) {
  Arena city;
  for (EnemyRobot::Kind kind : {EnemyRobot::Kind::Brawler, EnemyRobot::Kind::Ranged}) {
    SCOPED_TRACE(static_cast<int>(kind));
    SceneObject& enemy = city.Enemy(kind, {0.0f, 0.0f, 30.0f});
    auto* walker = enemy.GetComponent<kits::ThirdPersonController>();
    ASSERT_NE(walker, nullptr);
    EXPECT_FALSE(walker->inputEnabled) << "the player's keys never move an enemy";
    const float start = Distance(enemy, city.Robot());
    city.Simulate(2.5);
    EXPECT_TRUE(walker->IsDriven());
    const kits::ControlState controls = walker->Controls();
    EXPECT_TRUE(controls.hasViewYaw) << "its AI hands it a view";
    EXPECT_GT(std::abs(controls.throttle) + std::abs(controls.steer), 0.2f) << "and a walk";
    const float walked = start - Distance(enemy, city.Robot());
    EXPECT_GT(walked, 4.0f) << "it came at the player";
    EXPECT_GT(glm::length(walker->Velocity()), 1.0f) << "moved by its walker";
    walker->SetEnabled(false);
    const Vector3 held = enemy.GetTransform().Position();
    city.Simulate(0.5);
    EXPECT_LT(glm::length(enemy.GetTransform().Position() - held), 0.01f) << "its agent only steers";
    engine::Destroy(&enemy);
    city.Frames(1);
  }
}

TEST(EnemyRobot, SpawnedFromItsTemplateItFightsAndCountsAsAHuman) {
  Arena city;
  for (const char* name : {EnemyRobot::kBrawler, EnemyRobot::kGunner, EnemyRobot::kRanged}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(city.Runtime().Templates().Has(name)) << "the city registers the enemies";
    SceneObject& o = engine::Spawn(engine::TemplateRef{name},
                                   city.Robot().GetTransform().Position() + Vector3(0.0f, 0.9f, 14.0f),
                                   engine::IdentityRotation());
    city.Frames(1);
    EXPECT_TRUE(o.CompareTag("Enemy"));
    EXPECT_TRUE(o.GetComponent<game::DestroySceneObject>()->human);
    EXPECT_TRUE(o.GetComponent<game::DamageManager>()->isEnemy);
    EXPECT_TRUE(o.GetComponent<engine::NavMeshAgent>()->IsOnNavMesh());
    engine::Destroy(&o);
    city.Frames(1);
  }
}

TEST(EnemyRobot, AKnockOverEndsTheChaseAndAHitFlinches) {
  Arena city;
  SceneObject& enemy = city.Enemy(EnemyRobot::Kind::Brawler, {0.0f, 0.0f, 14.0f});
  auto& rig = *enemy.GetComponent<engine::JointRig>();
  // A shot from the player: the damage receiver hands it to the kit's melee controller.
  enemy.GetComponent<game::DamageManager>()->ApplyDamage(game::DamagePack{10, &city.Robot()});
  EXPECT_EQ(enemy.GetComponent<kits::AiMeleeController>()->target.Get(), &city.Robot());
  city.Frames(6);
  EXPECT_GT(rig.PoseWeight("Hit"), 0.3f);
  city.Simulate(2.0);
  enemy.GetComponent<game::DamageManager>()->ApplyForce({0.0f, 5.0f, 3.0f});
  ASSERT_FALSE(enemy.GetComponent<engine::NavMeshAgent>()->IsEnabled());
  EXPECT_TRUE(enemy.GetComponent<engine::CapsuleCollider>()->IsTrigger()) << "walked, it let cars by";
  city.Frames(2);
  EXPECT_FALSE(enemy.GetComponent<engine::CapsuleCollider>()->IsTrigger()) << "flung, it lands";
  const float hp = city.PlayerHp();
  city.Simulate(3.0);
  EXPECT_EQ(city.PlayerHp(), hp) << "a knocked-over enemy neither chases nor hits";
}

TEST(EnemyRobot, FarAwayDespawnTakesTheActorOffTheLiveCountOnce) {
  Arena city;
  game::AIContoller& manager = *game::AIContoller::manager;
  const int before = manager.currentHumans;
  SceneObject& enemy = city.Enemy(EnemyRobot::Kind::Gunner, {0.0f, 0.0f, 14.0f});
  auto& despawn = enemy.AddComponent<game::DestroySceneObject>();
  despawn.human = true;
  despawn.myBody = enemy.GetComponentInChildren<engine::Renderer>();
  manager.currentHumans += 1;
  city.Frames(30);
  engine::Handle<SceneObject> alive = &enemy;
  EXPECT_TRUE(alive) << "near the player it stays";
  enemy.GetComponent<engine::NavMeshAgent>()->SetEnabled(false);
  SceneObject* camera = engine::FindObject("RobotCamera");
  ASSERT_NE(camera, nullptr);
  // Far away but in the player's view: it stays until nobody sees it go.
  const engine::Transform& view = camera->GetTransform();
  enemy.GetTransform().SetPosition(view.Position() + view.Forward() * 200.0f);
  city.Frames(2);
  EXPECT_TRUE(alive) << "still seen";
  EXPECT_EQ(manager.currentHumans, before + 1);
  // Far behind the camera, where no view reaches.
  Vector3 back = -camera->GetTransform().Forward();
  back.y = 0.0f;
  enemy.GetTransform().SetPosition(camera->GetTransform().Position() + glm::normalize(back) * 300.0f);
  city.Frames(2);
  EXPECT_FALSE(alive);
  EXPECT_EQ(manager.currentHumans, before);
  city.Frames(10);
  EXPECT_EQ(manager.currentHumans, before) << "once, not once per frame";

  // A kill takes one off as well, and only one.
  SceneObject& second = city.Enemy(EnemyRobot::Kind::Brawler, {0.0f, 0.0f, 14.0f});
  second.AddComponent<game::DestroySceneObject>().human = true;
  manager.currentHumans += 1;
  city.Frames(1);
  // Killed twice in one frame (the object lives to the frame's end): one decrement still.
  game::DamageManager& receiver = *second.GetComponent<game::DamageManager>();
  receiver.ApplyDamage(game::DamagePack{500, {}});
  receiver.ApplyDamage(game::DamagePack{500, {}});
  city.Frames(2);
  EXPECT_EQ(manager.currentHumans, before);
}

TEST(EnemyRobot, TheSpawnersEnemiesComeAtTheRobotAndHurtIt) {
  Arena city;
  // The robots on foot alone: the dragons' fire could end the level before the last of them
  // arrives from 100 m out.
  game::AIContoller::manager->maxDragons = 0;
  city.Main().DisableObjectivePanel();  // what the objective panel's close does: the city fills
  const float hp = city.PlayerHp();
  float closest = 1e9f;
  // Put down 100 m out round the city's blocks, the first take half a minute to arrive.
  for (int frame = 0; frame < 60 * 60 && (closest >= 20.0f || city.PlayerHp() >= hp); ++frame) {
    city.Frames(1);
    for (auto* ai : engine::Registered<game::RobotEnemyAICustom>()) {
      closest = std::min(closest, Distance(ai->Owner(), city.Robot()));
    }
  }
  EXPECT_GT(engine::Registered<game::RobotEnemyAICustom>().size(), 0u);
  // They closed in (a gunner stops at its range, a brawler at its fist's).
  EXPECT_LT(closest, 20.0f) << "they came at the robot";
  EXPECT_LT(city.PlayerHp(), hp) << "and hurt it";
  EXPECT_TRUE(city.menu.ctx.Errors().empty()) << city.menu.ctx.Errors().front();
}

}  // namespace

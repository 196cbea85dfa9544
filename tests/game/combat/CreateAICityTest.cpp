#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/combat/AIContoller.h"
#include "game/combat/CityActors.h"
#include "game/combat/CreateAI.h"
#include "game/combat/DamageManager.h"
#include "game/combat/DestroySceneObject.h"
#include "game/combat/DragonEnemy.h"
#include "game/combat/DragonNode.h"
#include "game/combat/EnemyCar.h"
#include "game/combat/HealthManager.h"
#include "kits/third_person/CharacterHealth.h"
#include "kits/traffic/AIVehicle.h"
#include "kits/traffic/Node.h"
#include "kits/traffic/TrafficLight.h"
#include "tests/game/session/CityWorld.h"

using engine::Vector3;

namespace {

kits::TrafficLight* LightAt(kits::Node* node) {
  return node != nullptr ? node->Owner().GetComponent<kits::TrafficLight>() : nullptr;
}

TEST(CitySpawner, ATrafficCarItPutsOnTheRoadsStopsAtARedLightAndGoesOnGreen) {
  session_testing::CityWorld city({1, 0});
  city.Land();
  const Vector3 robot = city.Main().CurrentRobot()->GetTransform().Position();
  // A node between two junctions with lights, far from the robot: whichever way the car is
  // put, a light is ahead and the player is not in its way.
  kits::Node* start = nullptr;
  for (kits::Node* n : engine::Registered<kits::Node>()) {
    if (LightAt(n) != nullptr || LightAt(n->nextNode.Get()) == nullptr || LightAt(n->previousNode.Get()) == nullptr) continue;
    if (glm::length(n->Position() - robot) < 80.0f) continue;
    start = n;
    break;
  }
  ASSERT_NE(start, nullptr) << "the city has lights at its junctions";
  for (kits::Node* n : {start->nextNode.Get(), start->previousNode.Get()}) {
    kits::TrafficLight& light = *LightAt(n);
    light.SetClock(light.greenTime + light.amberTime);  // red from now
  }
  const kits::TrafficLight& ahead = *LightAt(start->nextNode.Get());
  const float red = ahead.Cycle() - ahead.greenTime - ahead.amberTime;

  game::CreateAI& spawner = *city.Main().AiCreateScript;
  spawner.AICScript = game::AIContoller::manager;
  const int before = game::AIContoller::manager->currentVehicles;
  spawner.InstantiateVehicle(*start);
  ASSERT_EQ(game::AIContoller::manager->currentVehicles, before + 1);
  ASSERT_NE(spawner.AiVehicleCreated.Get(), nullptr);
  kits::AIVehicle& car = *spawner.AiVehicleCreated->GetComponent<kits::AIVehicle>();
  ASSERT_EQ(car.currentNode.Get(), start);
  kits::Node* to = car.nextNode.Get();
  ASSERT_TRUE(to == start->nextNode.Get() || to == start->previousNode.Get());
  auto toNode = [&] { return glm::dot(to->Position() - car.GetTransform().Position(), car.Heading()); };

  city.Simulate(red - 2.0f);
  EXPECT_LT(std::abs(car.Speed()), 0.3f) << "standing at the red light (its last creep up to the line)";
  EXPECT_GT(toNode() - car.length * 0.5f, LightAt(to)->stopDistance) << "short of the stop line";
  EXPECT_LT(toNode() - car.length * 0.5f, LightAt(to)->stopDistance + car.minGap + 1.5f) << "up at the line";
  city.Simulate(8.0);
  EXPECT_NE(car.currentNode.Get(), start) << "through the junction on green";
  EXPECT_GT(car.Speed(), 3.0f);
  EXPECT_TRUE(city.menu.ctx.Errors().empty()) << city.menu.ctx.Errors().front();
}

// What the city spawner keeps alive, by the counter each actor's despawn belongs to.
struct Alive {
  int humans = 0, vehicles = 0, dragons = 0, laserCars = 0;
  static Alive Now() {
    Alive a;
    for (const game::DestroySceneObject* d : engine::Registered<game::DestroySceneObject>()) {
      a.humans += d->human ? 1 : 0;
      a.vehicles += d->vehicle ? 1 : 0;
      a.dragons += d->dragon ? 1 : 0;
      a.laserCars += d->Root().GetComponent<game::EnemyCar>() != nullptr ? 1 : 0;
    }
    return a;
  }
};

// The real city in survival, the spawner ticking fast: laser cars walk in among the enemies,
// dragons rise from the dragon nodes, every kind stops at its cap of 8, the counts follow what
// is alive (never below 0) and, after kills, spawning brings them back up.
TEST(CitySpawner, LaserCarsAndDragonsJoinUpToTheCapsAndComeBackAfterKills) {
  engine::Random::Seed(11);
  session_testing::CityWorld city({1, 0});
  city.Land();
  game::CreateAI& spawner = *city.Main().AiCreateScript;
  game::AIContoller& controller = *game::AIContoller::manager;
  EXPECT_EQ(spawner.enemyInstantiateTime, 2.0f);
  EXPECT_EQ(spawner.InstantiateTime, 2.0f);
  ASSERT_TRUE(spawner.createDragons) << "the city has dragon nodes";
  ASSERT_EQ(controller.maxHumans, 8);
  ASSERT_EQ(controller.maxDragons, 8);
  spawner.SetEnabled(true);
  spawner.enemyInstantiateTime = 0.2f;
  spawner.InstantiateTime = 0.2f;
  int laserCarsSeen = 0;
  // The robot does not fight back here: a health station's heal keeps it alive, or the failed
  // level would stop the clock.
  kits::CharacterHealth& health = *city.Main().CurrentRobot()->GetComponent<kits::CharacterHealth>();
  auto run = [&](double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      city.Frames(1);
      health.ChangeHealth(health.MaxHealth());
      health.Owner().GetComponent<game::HealthManager>()->damageReceived();
      const Alive a = Alive::Now();
      ASSERT_EQ(controller.currentHumans, a.humans) << "frame " << i;
      ASSERT_EQ(controller.currentDragons, a.dragons) << "frame " << i;
      ASSERT_EQ(controller.currentVehicles, a.vehicles) << "frame " << i;
      ASSERT_LE(a.humans, 8);
      ASSERT_LE(a.dragons, 8);
      ASSERT_LE(a.vehicles, 8);
      laserCarsSeen = std::max(laserCarsSeen, a.laserCars);
    }
  };
  // Enemies walking past a dragon node keep it busy for a while: time for a few rounds.
  run(20.0);
  EXPECT_EQ(controller.currentHumans, 8);
  EXPECT_EQ(controller.currentDragons, 8) << "dragons fill up as they fly off their nodes";
  // A laser car is one pick in four: the walkers go round by round until one has come in.
  for (int round = 0; round < 8 && laserCarsSeen == 0; ++round) {
    std::vector<game::DamageManager*> walkers;
    for (const game::DestroySceneObject* d : engine::Registered<game::DestroySceneObject>()) {
      if (d->human && d->Root().GetComponent<game::EnemyCar>() == nullptr) {
        if (auto* damage = d->Root().GetComponent<game::DamageManager>()) walkers.push_back(damage);
      }
    }
    for (game::DamageManager* w : walkers) w->ApplyDamage(10000);
    run(4.0);
  }
  EXPECT_GT(laserCarsSeen, 0) << "laser cars are among the enemies";
  int flying = 0, attacking = 0;
  for (game::DragonEnemy* d : engine::Registered<game::DragonEnemy>()) {
    flying += d->GetTransform().Position().y > 4.0f ? 1 : 0;
    attacking += d->State() == game::DragonEnemy::Mode::Attack ? 1 : 0;
  }
  EXPECT_GT(flying, 4) << "they fly";
  EXPECT_GT(attacking, 0) << "and come for the robot";
  EXPECT_LE(attacking, game::DragonEnemy::kMaxAttackers);

  // Kills: every dragon and every laser car, by the damage each takes.
  spawner.SetEnabled(false);
  for (game::DragonEnemy* d : engine::Registered<game::DragonEnemy>()) {
    d->Owner().GetComponent<game::DamageManager>()->ApplyDamage(10000);
  }
  for (game::EnemyCar* car : engine::Registered<game::EnemyCar>()) car->EnemyCarHealthHandler(10000.0f);
  run(6.0);  // the laser cars' wrecks go after 5 s
  EXPECT_EQ(controller.currentDragons, 0);
  EXPECT_EQ(Alive::Now().laserCars, 0);
  spawner.SetEnabled(true);
  run(15.0);
  EXPECT_EQ(controller.currentDragons, 8) << "spawning resumes";
  EXPECT_EQ(controller.currentHumans, 8);
  EXPECT_TRUE(city.menu.ctx.Errors().empty()) << city.menu.ctx.Errors().front();
}

// A laser car the spawner puts down on the streets drives at the robot and opens fire in range.
TEST(CitySpawner, ALaserCarItPutsDownDrivesAtTheRobotAndFires) {
  session_testing::CityWorld city({1, 0});
  city.Land();
  game::CreateAI& spawner = *city.Main().AiCreateScript;
  const engine::SceneObject& robot = *city.Main().CurrentRobot();
  engine::NavMeshHit street;
  ASSERT_TRUE(engine::NavMesh::SamplePosition(robot.GetTransform().Position() + Vector3(0.0f, 0.0f, 60.0f), street, 5.0f));
  engine::SceneObject* car = spawner.PutHuman({"LaserCar"}, street.position);
  ASSERT_NE(car, nullptr);
  game::EnemyCar& laser = *car->GetComponent<game::EnemyCar>();
  float closest = 1e9f;
  bool fired = false;
  for (int frame = 0; frame < 60 * 20 && !fired; ++frame) {
    city.Frames(1);
    closest = std::min(closest, glm::length(car->GetTransform().Position() - robot.GetTransform().Position()));
    fired = laser.canFire;
  }
  EXPECT_LT(closest, game::EnemyCar::kFireRange) << "it came at the robot";
  EXPECT_TRUE(fired) << "and fired its beam";
  EXPECT_TRUE(city.menu.ctx.Errors().empty()) << city.menu.ctx.Errors().front();
}

// A dragon is an enemy of the mode's kind: in the city a kill is worth 100 coins, in winter 200,
// once each, and it leaves the live count once.
TEST(CitySpawner, ADragonKillPaysItsModesCoinsOnce) {
  for (const auto& [mode, coins] : {std::pair{1, 100}, std::pair{4, 200}}) {
    SCOPED_TRACE(mode);
    session_testing::CityWorld city({mode, 0});
    city.Land();
    game::CreateAI& spawner = *city.Main().AiCreateScript;
    game::AIContoller& controller = *game::AIContoller::manager;
    game::DragonNode* node = engine::Registered<game::DragonNode>().front();
    spawner.InstantiateDragon(*node);
    ASSERT_EQ(controller.currentDragons, 1);
    auto* receiver = spawner.AiVehicleCreated->GetComponent<game::DamageManager>();
    ASSERT_NE(receiver, nullptr) << "shots and powers can kill it";
    game::DamageManager& dragon = *receiver;
    const int kills = city.Main().totalRobotsKilled, cash = city.Int("CashEarned", 500);
    dragon.ApplyDamage(10000);
    dragon.Dead();  // a second death before the object goes
    city.Frames(1);
    EXPECT_EQ(city.Main().totalRobotsKilled, kills + 1);
    EXPECT_EQ(city.Int("CashEarned", 500), cash + coins);
    EXPECT_EQ(controller.currentDragons, 0);
    EXPECT_TRUE(city.menu.ctx.Errors().empty()) << city.menu.ctx.Errors().front();
  }
}

}  // namespace


#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/World.h"
#include "game/arenas/SquidFightHandler.h"
#include "game/combat/CreateAI.h"
#include "game/combat/DamageManager.h"
#include "game/combat/RobotEnemyAICustom.h"
#include "kits/third_person/AiHitController.h"
#include "tests/game/arenas/ArenaCity.h"

using arenas_testing::ArenaCity;
using engine::SceneObject;
using engine::Vector3;

namespace {

const Vector3 kAway(0.0f, 0.0f, -8.0f);  // the start, far from the area

int Awake(const game::SquidFightHandler& fight) {
  int n = 0;
  for (const auto& s : fight._robotEnemyAiCustom) n += s && s->IsEnabled() ? 1 : 0;
  for (const auto& r : fight._fsmBC) n += r && r->IsEnabled() ? 1 : 0;
  return n;
}

void Kill(engine::Component& fighter) { fighter.Owner().GetComponent<game::DamageManager>()->ApplyDamage(100000); }

// Walking in clears the city's enemy robots and stops more coming, wakes the squids, runs
// the machines and starts kung-fu mode; walking out undoes all of it and the spawner puts
// enemies down again.
TEST(SquidFight, TheAreaTakesTheCityOverWhileTheRobotIsInside) {
  ArenaCity city;
  for (int i = 0; i < 3; ++i) {
    engine::Spawn({"EnemyBrawler"}, Vector3(-3.0f + 3.0f * static_cast<float>(i), 0.9f, -30.0f),
                  engine::IdentityRotation());
  }
  city.Simulate(0.2);
  ASSERT_GE(ArenaCity::OrdinaryEnemies(), 3);
  game::SquidFightHandler& fight = city.Fight();
  game::CreateAI& spawner = *city.Main().AiCreateScript;
  ASSERT_TRUE(spawner.createHumans);
  EXPECT_EQ(Awake(fight), 0) << "asleep until the robot comes";
  const std::size_t squids = fight._robotEnemyAiCustom.size(), robots = fight._fsmBC.size();
  ASSERT_GE(squids, 1u);
  ASSERT_GE(robots, 1u);
  auto machineRuns = [&] { return fight.squidSpawningMachines[0]->GetComponent<engine::Animator>()->IsEnabled(); };
  EXPECT_FALSE(machineRuns());

  city.StepOnto("SquidArea");
  EXPECT_EQ(ArenaCity::OrdinaryEnemies(), 0) << "the city's enemy robots are gone";
  EXPECT_FALSE(spawner.createHumans);
  EXPECT_EQ(Awake(fight), static_cast<int>(squids + robots));
  EXPECT_TRUE(machineRuns());
  EXPECT_TRUE(city.Kungfu().isKungfuMode);
  EXPECT_TRUE(city.Shown("KungfuControls"));
  EXPECT_FALSE(city.Shown("FightButtons"));
  city.Simulate(4.0);
  EXPECT_EQ(ArenaCity::OrdinaryEnemies(), 0) << "and none comes while the robot stays";

  city.StandAt(kAway);
  EXPECT_TRUE(spawner.createHumans);
  EXPECT_EQ(Awake(fight), 0);
  EXPECT_FALSE(machineRuns());
  EXPECT_FALSE(city.Kungfu().isKungfuMode);
  EXPECT_FALSE(city.Shown("KungfuControls"));
  EXPECT_TRUE(city.Shown("FightButtons"));
  city.Simulate(8.0);
  EXPECT_GT(ArenaCity::OrdinaryEnemies(), 0) << "the spawner puts enemies down again";
}

// Each kill is replaced 3 s after it, by one of its kind, awake while the fight is on; three
// quick kills give three replacements, each on its own clock, also once the robot has left.
TEST(SquidFight, EachKillIsReplacedThreeSecondsLater) {
  ArenaCity city;
  game::SquidFightHandler& fight = city.Fight();
  city.StepOnto("SquidArea");
  const std::size_t squids = fight._robotEnemyAiCustom.size();
  const int killsBefore = city.Main().totalRobotsKilled;

  Kill(*fight._robotEnemyAiCustom[0]);
  city.Simulate(0.1);
  EXPECT_EQ(fight._robotEnemyAiCustom.size(), squids - 1);
  EXPECT_EQ(fight.squidsDestroyed, 1);
  EXPECT_EQ(city.Main().totalRobotsKilled, killsBefore + 1) << "reported as a squid kill";
  city.Simulate(2.7);
  EXPECT_EQ(fight._robotEnemyAiCustom.size(), squids - 1) << "not before 3 s";
  city.Simulate(0.4);
  ASSERT_EQ(fight._robotEnemyAiCustom.size(), squids) << "back 3 s after the kill";
  game::RobotEnemyAICustom& back = *fight._robotEnemyAiCustom.back();
  EXPECT_EQ(back.Owner().Name(), "Squid(Clone)");
  EXPECT_TRUE(back.Owner().IsActiveInHierarchy());
  EXPECT_TRUE(back.IsEnabled()) << "awake: the fight is on";

  // A squid robot's kill brings a squid robot back.
  const std::size_t robots = fight._fsmBC.size();
  Kill(*fight._fsmBC[0]);
  city.Simulate(3.2);
  ASSERT_EQ(fight._fsmBC.size(), robots);
  EXPECT_EQ(fight._fsmBC.back()->Owner().Name(), "SquidRobot(Clone)");
  EXPECT_EQ(fight.squidRobotsDestroyed, 1);

  // Three kills 0.4 s apart, the robot gone after the last: three replacements, each 3 s
  // after its own kill, asleep.
  for (int i = 0; i < 3; ++i) {
    Kill(*fight._robotEnemyAiCustom[0]);
    city.Simulate(0.4);
  }
  city.StandAt(kAway);  // 0.3 s more
  EXPECT_EQ(fight._robotEnemyAiCustom.size(), squids - 3);
  const std::size_t expected[] = {squids - 3, squids - 2, squids - 1, squids};
  // The kills were 1.5, 1.1 and 0.7 s ago: each is back 1.6, 2.0 and 2.4 s from now.
  city.Simulate(1.2);
  for (std::size_t step = 1; step < 4; ++step) {
    city.Simulate(0.4);
    EXPECT_EQ(fight._robotEnemyAiCustom.size(), expected[step]) << "step " << step;
  }
  EXPECT_EQ(Awake(fight), 0) << "replaced asleep once the robot has left";
  EXPECT_EQ(fight.squidsDestroyed, 4);
}

}  // namespace

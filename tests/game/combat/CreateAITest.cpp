/*
 * Lets the spawner fill a small flat world and holds the traffic controller's live counts against
 * the actors that really exist. Run steps frame by frame and compares both counts with the
 * registered DestroySceneObject components, so a removal missed or counted twice fails on the
 * frame where it shows. The tests then change the mode, the police switch or the player's place
 * and look at what is spawned next. Mode, level and the developer switch are static and outlive a
 * test, so their old values are put back. The status text test works without a spawner and sets
 * the counts by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/combat/AIContoller.h"
#include "game/combat/CityActors.h"
#include "game/combat/CreateAI.h"
#include "game/combat/DestroySceneObject.h"
#include "game/session/MainManager.h"
#include "game/shell/MainMenuManager.h"
#include "kits/traffic/AIVehicle.h"
#include "kits/traffic/Node.h"
#include "tests/support/TestContext.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

// A flat square 300 m across round the player at the origin, the traffic controller and the
// spawner on it (quick ticks), the city's car templates and three plain walkers "WalkerA" to
// "WalkerC" (dummies "DummyA" to "DummyC"), and a two-way road along x = 60 with a node every
// 10 m, all 60 to 75 m from the player.
class Spawner : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;
  game::AIContoller* controller = nullptr;
  game::CreateAI* spawner = nullptr;
  SceneObject* player = nullptr;
  int savedMode = 0, savedLevel = 0;

  void SetUp() override {
    savedMode = game::MainMenuManager::modeIndex;
    savedLevel = game::MainMenuManager::LevelNum;
    game::MainMenuManager::modeIndex = 1;  // survival: a random walker each tick
    // A fixed seed keeps the random picks the same from run to run, so a failure can be repeated.
    engine::Random::Seed(7);
    game::CityActors::RegisterTemplates(ctx.runtime().Templates());
    // The builders add nothing, so the despawn component by which Alive and Actors find a walker
    // has to come from the spawning side.
    for (const char* name : {"WalkerA", "WalkerB", "WalkerC", "DummyA", "DummyB", "DummyC"}) {
      ctx.runtime().Templates().Register(name, [](SceneObject&) {});
    }
    ctx.LoadScene([this](engine::Scene& s) {
      for (int x = -2; x <= 2; ++x) {
        for (int z = -2; z <= 2; ++z) {
          SceneObject& floor = s.CreateObject("floor");
          // Each tile is 1 m thick and centred at y = -0.5, which puts its walkable top at y = 0;
          // centres from -120 to 120 with 60 m tiles reach from -150 to 150.
          floor.GetTransform().SetPosition({60.0f * static_cast<float>(x), -0.5f, 60.0f * static_cast<float>(z)});
          floor.AddComponent<engine::BoxCollider>().SetSize({60, 1, 60});
        }
      }
      engine::NavMesh::RequestBake();
      player = &s.CreateObject("player");
      SceneObject& traffic = s.CreateObject("Traffic");
      controller = &traffic.AddComponent<game::AIContoller>();
      controller->player = player;
      for (const char* name : game::CityActors::kPoliceCars) controller->vehiclesTemplates.push_back({name});
      for (const char* name : game::CityActors::kTrafficCars) controller->vehiclesTemplates.push_back({name});
      controller->humansTemplates = {{"WalkerA"}, {"WalkerB"}, {"WalkerC"}};
      controller->dummyTemplates = {{"DummyA"}, {"DummyB"}, {"DummyC"}};
      spawner = &traffic.AddComponent<game::CreateAI>();
      spawner->InstantiateTime = 0.1f;
      spawner->enemyInstantiateTime = 0.1f;
      kits::Node* last = nullptr;
      for (int i = -4; i <= 4; ++i) {
        SceneObject& o = s.CreateObject("node", &traffic.GetTransform());
        o.GetTransform().SetPosition({60.0f, 0.0f, 10.0f * static_cast<float>(i)});
        auto& n = o.AddComponent<kits::Node>();
        n.widthDistance = 2.2f;
        // Links each node to the one before it, so the nine nodes from z = -40 to z = 40 form one
        // chain of eight links; the first has nothing to link to.
        if (last != nullptr) kits::Node::Link(*last, n);
        last = &n;
      }
    });
  }
  void TearDown() override {
    game::MainMenuManager::modeIndex = savedMode;
    game::MainMenuManager::LevelNum = savedLevel;
  }

  // The actors alive that count as humans or vehicles, by their despawn component.
  int Alive(bool vehicle) const {
    int n = 0;
    for (const game::DestroySceneObject* d : engine::Registered<game::DestroySceneObject>()) {
      n += (vehicle ? d->vehicle : d->human) ? 1 : 0;
    }
    return n;
  }
  // The roots are copied into a vector so that a caller can destroy them while looping without
  // disturbing the registry being walked.
  std::vector<SceneObject*> Actors(bool vehicle) const {
    std::vector<SceneObject*> out;
    for (game::DestroySceneObject* d : engine::Registered<game::DestroySceneObject>()) {
      if (vehicle ? d->vehicle : d->human) out.push_back(&d->Root());
    }
    return out;
  }
  // Runs `seconds`, checking every frame that the counts match what is alive and keep to the caps.
  void Run(double seconds) {
    // Counts 60 frames to the second, so Run(6.0) steps 360. A failed ASSERT leaves only this
    // function, not the test that called it.
    for (int i = 0; i < static_cast<int>(seconds * 60.0); ++i) {
      ctx.StepFrames(1);
      ASSERT_EQ(controller->currentHumans, Alive(false)) << "frame " << i;
      ASSERT_EQ(controller->currentVehicles, Alive(true)) << "frame " << i;
      ASSERT_LE(controller->currentHumans, controller->maxHumans);
      ASSERT_LE(controller->currentVehicles, controller->maxVehicles);
    }
  }
};

TEST_F(Spawner, TheCapsHoldEveryRemovalCountsOnceAndSpawningResumes) {
  ASSERT_EQ(controller->maxHumans, 8);
  ASSERT_EQ(controller->maxVehicles, 8);
  // At a tick of 0.1 s this gives about 60 ticks for 8 places of each kind, which leaves room for
  // ticks that spawn nothing.
  Run(6.0);
  ASSERT_EQ(controller->currentHumans, 8) << "the walkers fill up to the cap";
  ASSERT_EQ(controller->currentVehicles, 8) << "the cars fill up to the cap";
  for (kits::AIVehicle* car : engine::Registered<kits::AIVehicle>()) {
    EXPECT_TRUE(car->HasRoute()) << "every car is put on its lane";
    ASSERT_NE(car->currentNode.Get(), nullptr);
    EXPECT_LT(glm::length(car->currentNode->Position() - car->GetTransform().Position()), 3.0f);
  }
  // Removed three ways: destroyed (a death, a clean-up), destroyed twice in one frame, and the
  // far-away despawn once the player has gone.
  std::vector<SceneObject*> humans = Actors(false), cars = Actors(true);
  engine::Destroy(humans[0]);
  engine::Destroy(cars[0]);
  engine::Destroy(cars[1]);
  engine::Destroy(cars[1]);
  // With the spawner off, the freed places stay empty and the counts below show removals alone: 8
  // - 1 = 7 humans, and 8 - 2 = 6 vehicles although Destroy was called three times on cars.
  spawner->SetEnabled(false);
  ctx.StepFrames(1);
  EXPECT_EQ(controller->currentHumans, 7);
  EXPECT_EQ(controller->currentVehicles, 6);
  player->GetTransform().SetPosition({2000.0f, 0.0f, 0.0f});
  ctx.StepFrames(2);
  EXPECT_EQ(controller->currentHumans, 0);
  EXPECT_EQ(controller->currentVehicles, 0);
  EXPECT_EQ(Alive(false) + Alive(true), 0);
  // The player returns to the middle of the floor before the spawner is switched on, so that the
  // road and the ground are within range again.
  player->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  spawner->SetEnabled(true);
  Run(6.0);
  EXPECT_EQ(controller->currentHumans, 8) << "spawning resumes";
  EXPECT_EQ(controller->currentVehicles, 8);
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST_F(Spawner, PoliceCarsOnlyAfterShowPolice) {
  // Tells a police car by a direct child of its root named "LightBar"; one nested deeper would not
  // be found.
  auto policeAlive = [&] {
    int n = 0;
    for (SceneObject* car : Actors(true)) {
      for (std::size_t i = 0; i < car->GetTransform().ChildCount(); ++i) {
        n += car->GetTransform().GetChild(static_cast<std::ptrdiff_t>(i)).Owner().Name() == "LightBar" ? 1 : 0;
      }
    }
    return n;
  };
  // Rounds of eight cars, cleared each time so new ones come.
  auto rounds = [&](int count) {
    // Sums the police seen at the end of each one-second round. Clearing the cars is what makes
    // the next round draw new ones, since a full cap would leave the same eight standing.
    int police = 0;
    for (int r = 0; r < count; ++r) {
      Run(1.0);
      police += policeAlive();
      for (SceneObject* car : Actors(true)) engine::Destroy(car);
    }
    return police;
  };
  EXPECT_EQ(rounds(5), 0);
  EXPECT_FALSE(spawner->isPolice);
  spawner->showPolice();
  EXPECT_TRUE(ctx.Logged("is Police Enabled"));
  // Five rounds of up to eight cars give up to 40 picks, so a single police car among them is
  // enough to pass.
  EXPECT_GT(rounds(5), 0) << "a third of the templates are police cars";
}

TEST_F(Spawner, ACareerLevelSendsItsEnemiesEachTickAndAfterTenSecondsTheDummies) {
  // Replaces the survival mode chosen in SetUp; the scene is loaded by now, but no frame has been
  // stepped yet.
  game::MainMenuManager::modeIndex = 0;
  game::MainMenuManager::LevelNum = 1;
  // LevelNum 1 goes with the entry labelled "2", whose indices 0 and 2 give WalkerA and WalkerC. A
  // WalkerB in the names would mean that entry "1" had been used.
  controller->levelEnemies = {{"1", {1}}, {"2", {0, 2, 7}}};  // 7: no such template, skipped
  spawner->createVehicles = false;
  auto names = [&] {
    std::vector<std::string> out;
    for (SceneObject* h : Actors(false)) out.push_back(h->Name());
    return out;
  };
  Run(3.0);
  for (const std::string& n : names()) EXPECT_TRUE(n == "WalkerA(Clone)" || n == "WalkerC(Clone)") << n;
  EXPECT_EQ(controller->currentHumans, 8);
  for (SceneObject* h : Actors(false)) engine::Destroy(h);
  // 3 s and 8 s make 11 s. Walkers spawned before the tenth second still fill the cap, so they are
  // cleared once more and the last run fills up with dummies alone.
  Run(8.0);  // past 10 s from the start: the dummies
  for (SceneObject* h : Actors(false)) engine::Destroy(h);
  Run(3.0);
  // Without this check the loop over the names would also pass on an empty list.
  ASSERT_EQ(controller->currentHumans, 8);
  for (const std::string& n : names()) EXPECT_TRUE(n == "DummyA(Clone)" || n == "DummyC(Clone)") << n;
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST(SpawnerStatus, TheStatusTextShowsTheCountsAndTheFrameRate) {
  testing_support::TestContext ctx;
  game::AIContoller* controller = nullptr;
  ctx.LoadScene([&](engine::Scene& s) { controller = &s.CreateObject("Traffic").AddComponent<game::AIContoller>(); });
  controller->currentHumans = 3;
  controller->currentVehicles = 2;
  controller->fps = 59.75f;
  // The caps of 8 are the controller's defaults, and 59.75 is shown with one decimal as 59.8.
  EXPECT_EQ(controller->StatusText(), "Max Humans: 3/8\nMax Vehicles: 2/8\nFPS: 59.8");

  // On screen only with the developer tools on.
  const bool saved = game::MainManager::developerTools;
  auto& label = engine::CreateObject("Status").AddComponent<engine::Text>();
  controller->statusLabel = &label;
  // Cleared so that the value checked at the end must have been measured during the loop and
  // cannot be the 59.75 set above.
  controller->fps = 0.0f;
  // The hidden case runs first: text left by a shown pass could otherwise still be in the label
  // when the check expects none.
  for (const bool developer : {false, true}) {
    game::MainManager::developerTools = developer;
    ctx.Simulate(0.5);
    EXPECT_EQ(label.Owner().IsActiveSelf(), developer);
    // rfind with position 0 matches only at the start, so this asks whether the label begins with
    // the counts.
    EXPECT_EQ(label.GetText().rfind("Max Humans: 3/8", 0) == 0, developer) << label.GetText();
  }
  EXPECT_GT(controller->fps, 1.0f) << "measured while shown";
  game::MainManager::developerTools = saved;
}

}  // namespace

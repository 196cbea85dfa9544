/*
 * Runs waves of piloted raiders from first spawn to mission completion and checks the order,
 * placement and bookkeeping on the way. RaidMission chains the events: a destroyed hull destroys
 * its vehicle, a wiped-out wave asks for the next one, and the end of the last wave completes the
 * objective, which the manager then reports. Tests start a wave, let simulated time pass so that
 * its raiders appear, and kill them through their spawn points. Looping and waves or sets without
 * members are covered separately.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/loadout/PilotedVehicleSpawn.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/objectives/ObjectiveController.h"
#include "game/vehicle_combat/objectives/ObjectivesManager.h"
#include "game/vehicle_combat/objectives/WaveController.h"
#include "game/vehicle_combat/objectives/WavesController.h"
#include "tests/support/TestContext.h"

using engine::SceneObject;
using engine::Vector3;
using tarsk::kestrel::Damageable;
using tarsk::kestrel::PilotedVehicleSpawn;
using tarsk::kestrel::WaveController;
using tarsk::kestrel::WavesController;

namespace {

// A mission of waves of raiders: each wave starts when the one before is wiped out, and the
// mission's objective is done when the last wave is. Raiders die when their hull is destroyed.
struct RaidMission {
  // Owns the scene that the pointers below lead into. Listeners capture this, so a RaidMission
  // must not be copied or moved once built.
  testing_support::TestContext ctx;
  WavesController* waves = nullptr;
  tarsk::objectives_system::ObjectiveController* objective = nullptr;
  std::vector<PilotedVehicleSpawn*> spawns;  // wave 0: two raiders, wave 1: one
  // Holds the names of the spawn points, added as each raider appears, so it shows both the order
  // and the number of spawns.
  std::vector<std::string> spawnedInOrder;
  int missionsCompleted = 0;

  explicit RaidMission(bool loop = false) {
    ctx.runtime().Templates().Register("RaiderPilot", [](SceneObject& root) {
      root.AddComponent<tarsk::kestrel::GameAgent>().isPlayer = false;
    });
    ctx.runtime().Templates().Register("Raider", [](SceneObject& root) {
      auto& vehicle = root.AddComponent<tarsk::kestrel::Vehicle>();
      auto& hull = root.AddComponent<Damageable>();
      hull.disableObjectOnDestroyed = false;
      // Links damage to the waves: the hull only reports its own end, and the vehicle has to be
      // destroyed for the raider to count as dead.
      hull.onDestroyed.Subscribe([&vehicle] { vehicle.Destroy(); }, &vehicle);
    });
    ctx.LoadScene([&](engine::Scene& s) {
      // Waves are set down relative to the camera, so the scene needs one.
      s.CreateObject("MainCamera").AddComponent<engine::Camera>();
      SceneObject& set = s.CreateObject("Waves");
      waves = &set.AddComponent<WavesController>();
      waves->loopWaves = loop;
      for (int w = 0; w < 2; ++w) {
        SceneObject& waveObject = s.CreateObject("Wave" + std::to_string(w), &set.GetTransform());
        auto& wave = waveObject.AddComponent<WaveController>();
        for (int m = 0; m < (w == 0 ? 2 : 1); ++m) {
          // Wave first, then member: the second raider of wave 0 is Raider01 and the only one of
          // wave 1 is Raider10.
          const std::string name = "Raider" + std::to_string(w) + std::to_string(m);
          // The spawn points are children of their wave, so moving the wave carries them along.
          SceneObject& point = s.CreateObject(name, &waveObject.GetTransform());
          point.GetTransform().SetLocalPosition(Vector3(static_cast<float>(m) * 20.0f, 0, 0));
          auto& spawn = point.AddComponent<PilotedVehicleSpawn>();
          // Only the wave may call for a raider, and a dead one stays dead; otherwise a wave could
          // start early or never be wiped out.
          spawn.spawnOnStart = false;
          spawn.respawnAfterTime = false;
          spawn.pilotTemplate = {"RaiderPilot"};
          spawn.vehicleTemplate = {"Raider"};
          spawn.onSpawned.Subscribe([this, &point] { spawnedInOrder.push_back(point.Name()); });
          wave.spawners.emplace_back(&spawn);
          spawns.push_back(&spawn);
        }
        // This listener is what moves the mission on; the test itself starts only the first wave.
        wave.onWaveDestroyed.Subscribe([this] { waves->SpawnNextWave(); });
        waves->waveControllers.emplace_back(&wave);
      }
      SceneObject& mission = s.CreateObject("Objectives");
      objective = &mission.AddComponent<tarsk::objectives_system::ObjectiveController>();
      auto& manager = mission.AddComponent<tarsk::objectives_system::ObjectivesManager>();
      manager.objectiveControllers.emplace_back(objective);
      manager.onObjectivesCompleted.Subscribe([this] { ++missionsCompleted; });
      waves->onWavesDestroyed.Subscribe([this] { objective->SetObjectiveCompleted(); });
    });
  }

  // The spawn must already have produced its vehicle, so let enough time pass after starting a
  // wave before calling this.
  static void Kill(PilotedVehicleSpawn& spawn) {
    spawn.GetVehicle()->Owner().GetComponent<Damageable>()->Damage(1000.0f);
  }
};

}  // namespace

TEST(Waves, WavesSpawnInOrderAndTheObjectiveCompletesOnTheLastKill) {
  RaidMission mission;
  mission.waves->SpawnNextWave();
  mission.ctx.StepFrames(1);
  EXPECT_TRUE(mission.spawnedInOrder.empty()) << "the first raider comes one pause after the start";
  // Raiders come one after another with a pause before each, and 1.2 seconds is enough for both
  // members of wave 0.
  mission.ctx.Simulate(1.2);
  ASSERT_EQ(mission.spawnedInOrder, (std::vector<std::string>{"Raider00", "Raider01"}));
  // The group was set down in front of the camera, facing back toward it give or take a quarter turn.
  const engine::Transform& group = mission.waves->waveControllers[0]->GetTransform();
  // The camera is left where it was created, so the group is expected 250 ahead of it along +Z.
  EXPECT_NEAR(glm::length(group.Position() - Vector3(0, 0, 250)), 0.0f, 1e-3f);
  // Facing straight back would give a z of -1, and a full quarter turn to either side gives 0, so
  // any allowed heading has no positive z beyond rounding.
  EXPECT_LE(group.Forward().z, 1e-3f);
  // The second raider's local offset is 20, and turning the group changes its direction but not
  // its length, so the distance holds for any heading.
  EXPECT_NEAR(glm::length(mission.spawns[1]->GetVehicle()->GetTransform().Position() - group.Position()), 20.0f, 1e-3f);

  RaidMission::Kill(*mission.spawns[0]);
  // The same wait that brings in wave 1 further down must bring nobody here, since one raider of
  // wave 0 is still alive.
  mission.ctx.Simulate(1.0);
  EXPECT_EQ(mission.spawnedInOrder.size(), 2u) << "the next wave waits for the whole wave";
  RaidMission::Kill(*mission.spawns[1]);
  mission.ctx.Simulate(1.0);
  ASSERT_EQ(mission.spawnedInOrder.back(), "Raider10");
  EXPECT_EQ(mission.waves->LastSpawnedWaveIndex(), 1);
  EXPECT_FALSE(mission.objective->Completed());
  EXPECT_EQ(mission.missionsCompleted, 0);

  RaidMission::Kill(*mission.spawns[2]);
  // Checked without stepping a frame: the whole chain from hull to manager runs inside the Kill
  // call.
  EXPECT_TRUE(mission.objective->Completed());
  EXPECT_EQ(mission.missionsCompleted, 1);
  mission.waves->SpawnNextWave();
  mission.ctx.Simulate(1.0);
  EXPECT_EQ(mission.spawnedInOrder.size(), 3u) << "without looping there is no wave after the last";
  EXPECT_TRUE(mission.ctx.Errors().empty());
}

TEST(Waves, OutOfRangeWavesDoNothingAndALoopStartsOverClean) {
  RaidMission mission(true);
  // The valid indices are 0 and 1, so these lie just outside on either side. The last index must
  // keep its starting value of -1.
  for (int index : {-1, 2}) {
    mission.waves->SpawnWave(index);
    EXPECT_EQ(mission.waves->LastSpawnedWaveIndex(), -1) << index;
  }
  // A wave can be started directly, out of turn; starting with the last one brings the loop round
  // after a single kill.
  mission.waves->SpawnWave(1);
  mission.ctx.Simulate(1.0);
  RaidMission::Kill(*mission.spawns[2]);  // wave 1 wiped out: its listener asks for a next wave, wave 0 again
  // Already 0 when Kill returns, as the next wave is requested during the call, although its
  // raiders only appear later.
  EXPECT_EQ(mission.waves->LastSpawnedWaveIndex(), 0);
  EXPECT_FALSE(mission.waves->waveControllers[1]->Destroyed()) << "looping clears every wave's mark";
  mission.ctx.Simulate(1.2);
  // Raider10 comes first because wave 1 was started by hand; wave 0 then follows in its usual
  // order.
  EXPECT_EQ(mission.spawnedInOrder, (std::vector<std::string>{"Raider10", "Raider00", "Raider01"}));
}

TEST(Waves, AnEmptyWaveIsNeverPlacedAndAnEmptySetDrawsNoWave) {
  testing_support::TestContext ctx;
  WaveController* wave = nullptr;
  WavesController* none = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    s.CreateObject("MainCamera").AddComponent<engine::Camera>();
    SceneObject& o = s.CreateObject("EmptyWave");
    // Away from the origin and from the spot in front of the camera, so any placement of the wave
    // would show up as a move.
    o.GetTransform().SetPosition(Vector3(5, 0, 5));
    wave = &o.AddComponent<WaveController>();
    none = &s.CreateObject("NoWaves").AddComponent<WavesController>();
  });
  wave->Spawn();
  none->SpawnRandomWave();
  ctx.Simulate(1.0);
  EXPECT_EQ(wave->GetTransform().Position(), Vector3(5, 0, 5));
  // Having no living members must not count as being wiped out, or an empty wave would set off the
  // listeners for a destroyed one.
  EXPECT_FALSE(wave->Destroyed());
  EXPECT_FALSE(wave->spawningWave);
  // With no waves to draw from, the random pick must leave the index at -1.
  EXPECT_EQ(none->LastSpawnedWaveIndex(), -1);
}

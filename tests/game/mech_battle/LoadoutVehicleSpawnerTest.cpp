/*
 * Checks how a stored loadout becomes a vehicle at the spawn point. Each test builds a Mission,
 * which registers the templates, wires a spawner to a fixed loadout, the catalogue, the player and
 * the countdown panel, and steps one frame. The tests then read the repaired data back from the
 * spawner, advance simulated time, and compare the spawned vehicle with its mounts, the player and
 * the panel. Loadouts refer to vehicles and modules by catalogue index, with -1 for none, so the
 * order of the lists matters throughout.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/loadout/LoadoutDataManager.h"
#include "game/loadout/LoadoutItems.h"
#include "game/loadout/Module.h"
#include "game/loadout/ModuleMount.h"
#include "game/mech_battle/LoadoutVehicleSpawner.h"
#include "game/mech_battle/SpawnSlotsUIController.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "tests/support/TestContext.h"

namespace {

namespace k = tarsk::kestrel;
using game::LoadoutVehicleSpawner;

// Hands out a fixed loadout, as if read from the file.
class FixedLoadout : public k::LoadoutDataManager {
 public:
  // Has to be set before the first frame, as the spawner may load it then; nullopt stands for no
  // stored loadout.
  std::optional<k::LoadoutData> stored;
  std::optional<k::LoadoutData> LoadData() override { return stored; }
};

// A catalogue of a mech with three mounts and a walker with one; modules Gun and Shield.
void RegisterTemplates(engine::ObjectTemplates& templates) {
  // The mount count is captured by value because the builder runs later, when the template is
  // instantiated, and this parameter is gone by then.
  auto vehicle = [&](const char* name, int mounts) {
    templates.Register(name, [mounts](engine::SceneObject& root) {
      root.AddComponent<k::Vehicle>();
      for (int i = 0; i < mounts; ++i) {
        // Mounts are children of the vehicle's root, which is how the tests find and count them
        // with GetComponentsInChildren.
        root.GetScene().CreateObject("Mount" + std::to_string(i), &root.GetTransform()).AddComponent<k::ModuleMount>();
      }
    });
  };
  vehicle("Mech", 3);
  vehicle("Walker", 1);
  for (const char* name : {"Gun", "Shield"}) {
    templates.Register(name, [name](engine::SceneObject& root) { root.AddComponent<k::Module>().label = name; });
  }
}

// One scene with a spawner and all it is wired to. The raw pointers refer to objects owned by the
// scene in ctx, so they must not be used after the Mission is gone.
struct Mission {
  testing_support::TestContext ctx;
  FixedLoadout* file = nullptr;
  LoadoutVehicleSpawner* spawner = nullptr;
  game::SpawnSlotsUIController* ui = nullptr;
  k::GameAgent* player = nullptr;
  engine::SceneObject* panel = nullptr;
  engine::Text* countdown = nullptr;
  engine::Image* bar = nullptr;
  int spawnedEvents = 0;

  Mission(std::optional<k::LoadoutData> stored, float wait, const char* backup = "") {
    RegisterTemplates(ctx.runtime().Templates());
    ctx.LoadScene([&](engine::Scene& s) {
      engine::SceneObject& logic = s.CreateObject("Logic");
      file = &logic.AddComponent<FixedLoadout>();
      file->stored = stored;
      auto& items = logic.AddComponent<k::LoadoutItems>();
      // List order defines the indices used in the loadouts: vehicle 0 is the mech and 1 the
      // walker, module 0 is Gun and 1 is Shield.
      for (const char* v : {"Mech", "Walker"}) {
        items.vehicles.emplace_back().vehicleTemplate = {v};
      }
      for (const char* name : {"Gun", "Shield"}) items.modules.emplace_back().moduleTemplate = {name};
      player = &s.CreateObject("Player").AddComponent<k::GameAgent>();
      engine::SceneObject& point = s.CreateObject("Spawn");
      point.GetTransform().SetPosition({4.0f, 0.0f, 9.0f});
      spawner = &point.AddComponent<LoadoutVehicleSpawner>();
      spawner->loadoutDataManager = file;
      spawner->loadoutItems = &items;
      spawner->player = player;
      spawner->spawnWaitTime = wait;
      spawner->backupVehicleTemplate = {backup};
      // Subscribed before the first frame, so a spawn without a wait is counted too.
      spawner->onSpawned.Subscribe([this] { ++spawnedEvents; });
      panel = &s.CreateObject("Countdown");
      ui = &s.CreateObject("SpawnUi").AddComponent<game::SpawnSlotsUIController>();
      ui->loadoutVehicleSpawner = spawner;
      ui->activationHandle = panel;
      countdown = &panel->AddComponent<engine::Text>();
      ui->spawnTimerText = countdown;
      bar = &s.CreateObject("Bar").AddComponent<engine::Image>();
      ui->spawnTimerFillBar = bar;
    });
    // This frame starts the spawner: with a wait of 0 the vehicle is already there when the
    // constructor returns.
    ctx.StepFrames(1);
  }
  k::Vehicle* Spawned() const { return spawner->SpawnedVehicle(); }
};

// Slot 0 is the mech with Gun, an empty mount and Shield; slot 1 is the walker with Shield.
k::LoadoutData TwoSlots() {
  k::LoadoutData data;
  data.selectedSlotIndex = 0;
  data.Slots = {{0, {0, -1, 1}}, {1, {1}}};
  return data;
}

TEST(LoadoutVehicleSpawnerTest, RepairsTheStoredLoadoutAgainstTheCatalogue) {
  k::LoadoutData bad;
  bad.selectedSlotIndex = 7;
  // The mech has three mounts and the catalogue two modules, so -5 and 7 become -1, 1 stays and
  // the fourth entry is dropped. Vehicles 9 and -3 do not exist and become -1. The walker's
  // missing entry is filled with -1. The selected slot 7 is past the four slots and falls back to
  // 0.
  bad.Slots = {{0, {-5, 7, 1, 0}}, {9, {1, 1}}, {-3, {}}, {1, {}}};
  Mission m(bad, 0.0f);
  ASSERT_TRUE(m.spawner->Data());
  const k::LoadoutData& data = *m.spawner->Data();
  EXPECT_EQ(data.Slots[0].selectedModules, (std::vector<std::int32_t>{-1, -1, 1}));
  EXPECT_EQ(data.Slots[1].selectedVehicleIndex, -1);
  EXPECT_TRUE(data.Slots[1].selectedModules.empty());
  EXPECT_EQ(data.Slots[2].selectedVehicleIndex, -1);
  EXPECT_EQ(data.Slots[3].selectedModules, (std::vector<std::int32_t>{-1}));
  EXPECT_EQ(data.selectedSlotIndex, 0);
  // Spawned at once (no wait), with the one module that survived, on the third mount.
  ASSERT_NE(m.Spawned(), nullptr);
  EXPECT_FALSE(m.panel->IsActiveSelf());
  auto mounts = m.Spawned()->Owner().GetComponentsInChildren<k::ModuleMount>(true);
  ASSERT_EQ(mounts.size(), 3u);
  EXPECT_EQ(mounts[0]->MountedModule(), nullptr);
  ASSERT_NE(mounts[2]->MountedModule(), nullptr);
  EXPECT_EQ(mounts[2]->MountedModule()->label, "Shield");
  EXPECT_EQ(m.player->GetVehicle(), m.Spawned());
}

TEST(LoadoutVehicleSpawnerTest, CountsDownFiveToOneThenSpawnsTheChosenSlotHere) {
  Mission m(TwoSlots(), 5.0f);
  EXPECT_TRUE(m.spawner->Spawning());
  EXPECT_TRUE(m.panel->IsActiveSelf());
  EXPECT_EQ(m.countdown->GetText(), "SPAWNING IN 5");
  m.ui->OnSlotsButtonClicked(9);  // past the last slot: the last one, the walker
  EXPECT_EQ(m.spawner->Data()->selectedSlotIndex, 1);
  // About 0.5 s of the 5 s is left, which rounds up to 1, and the bar is about 4.5 / 5 = 0.9 full.
  m.ctx.Simulate(4.5);
  EXPECT_EQ(m.countdown->GetText(), "SPAWNING IN 1");
  EXPECT_GT(m.bar->FillAmount(), 0.85f);
  EXPECT_EQ(m.Spawned(), nullptr);
  EXPECT_EQ(m.spawnedEvents, 0);
  // Brings the total to 5.1 s, just past the wait.
  m.ctx.Simulate(0.6);
  ASSERT_NE(m.Spawned(), nullptr);
  EXPECT_FALSE(m.panel->IsActiveSelf());
  EXPECT_EQ(m.spawnedEvents, 1);
  EXPECT_EQ(m.Spawned()->Owner().GetComponentsInChildren<k::ModuleMount>(true).size(), 1u) << "the walker";
  EXPECT_EQ(m.Spawned()->GetTransform().Position(), engine::Vector3(4.0f, 0.0f, 9.0f));
  EXPECT_EQ(m.player->GetVehicle(), m.Spawned());
}

TEST(LoadoutVehicleSpawnerTest, WithoutAUsableLoadoutTheBackupOrNothingComes) {
  k::LoadoutData empty;
  // A slot that exists but names no vehicle must end the same way as having no stored loadout.
  empty.Slots = {{-1, {}}};
  struct Case {
    std::optional<k::LoadoutData> stored;
    const char* backup;
    bool vehicle;
  };
  for (const Case& c : {Case{std::nullopt, "Walker", true}, Case{empty, "Walker", true}, Case{std::nullopt, "", false},
                        Case{empty, "", false}}) {
    Mission m(c.stored, 0.0f, c.backup);
    EXPECT_EQ(m.Spawned() != nullptr, c.vehicle) << c.backup;
    EXPECT_EQ(m.spawnedEvents, 1) << "the spawn is reported either way";
    // Also holds when nothing spawned: both sides are then null.
    EXPECT_EQ(m.player->GetVehicle(), m.Spawned());
  }
}

}  // namespace

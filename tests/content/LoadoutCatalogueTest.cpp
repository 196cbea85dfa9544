/*
 * Spawns every vehicle of the loadout catalogue with its default modules and checks that the
 * result can walk, aim, fire and be hit. Each round fills a catalogue in a scene of its own, turns
 * the vehicle's default modules into catalogue indices and hands them to the spawner as if they
 * were a saved loadout. After the spawner has run, the parts are looked up on the spawned vehicle
 * and its filled mounts are counted against the defaults.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/LoadoutCatalogue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/loadout/LoadoutDataManager.h"
#include "game/loadout/LoadoutItems.h"
#include "game/loadout/Module.h"
#include "game/loadout/ModuleMount.h"
#include "game/mech_battle/LoadoutVehicleSpawner.h"
#include "game/vehicle_combat/GameAgent.h"
#include "game/vehicle_combat/Vehicle.h"
#include "game/vehicle_combat/damage/Damageable.h"
#include "game/vehicle_combat/engines/RigidbodyCharacterController.h"
#include "game/vehicle_combat/mech/GimballedVehicleController.h"
#include "game/vehicle_combat/pooling/PoolManager.h"
#include "game/vehicle_combat/weapons/Weapons.h"
#include "tests/support/TestContext.h"

namespace {

namespace k = tarsk::kestrel;

// Takes the place of a saved file: the spawner gets whatever the test put in `stored`, and an
// empty optional until then.
class FixedLoadout : public k::LoadoutDataManager {
 public:
  std::optional<k::LoadoutData> stored;
  std::optional<k::LoadoutData> LoadData() override { return stored; }
};

// Whatever the player picks in the menu must arrive as a mech that can be driven and hit:
// legs to walk on, a torso to aim, weapons, a hull, and the chosen modules on its mounts.
TEST(LoadoutCatalogue, EveryVehicleSpawnsDrivableWithItsModules) {
  int count = 1;  // read from the catalogue in the first round
  for (int v = 0; v < count; ++v) {
    SCOPED_TRACE("vehicle " + std::to_string(v));
    // A fresh context per vehicle keeps earlier spawns out of the scene. The pointers below lead
    // into this context's scene and must not outlive the round.
    testing_support::TestContext ctx;
    // Registered before the scene is loaded, since the catalogue refers to vehicles and modules by
    // template reference.
    content::LoadoutCatalogue::RegisterTemplates(ctx.runtime().Templates());
    game::LoadoutVehicleSpawner* spawner = nullptr;
    k::LoadoutItems* catalogue = nullptr;
    ctx.LoadScene([&](engine::Scene& s) {
      engine::SceneObject& logic = s.CreateObject("Logic");
      logic.AddComponent<tarsk::pooling::PoolManager>();
      auto& file = logic.AddComponent<FixedLoadout>();
      auto& items = logic.AddComponent<k::LoadoutItems>();
      content::LoadoutCatalogue::Fill(items);
      count = items.VehicleCount();
      catalogue = &items;
      // Each default module by its catalogue index.
      k::LoadoutSlot slot{v, {}};
      for (const engine::TemplateRef& m : items.vehicles[static_cast<std::size_t>(v)].defaultLoadout) {
        int index = -1;
        for (int i = 0; i < static_cast<int>(items.modules.size()); ++i) {
          if (items.modules[static_cast<std::size_t>(i)].moduleTemplate.name == m.name) index = i;
        }
        // An empty default is stored as -1. A module that is set but absent from the catalogue
        // also becomes -1, so its mount stays empty and the count at the end of the round fails.
        slot.selectedModules.push_back(m.IsSet() ? index : -1);
      }
      // One slot only, and slot 0 is the selected one, so the spawner has no vehicle but v to
      // choose.
      file.stored = k::LoadoutData{0, {slot}};
      spawner = &s.CreateObject("Spawn").AddComponent<game::LoadoutVehicleSpawner>();
      spawner->loadoutDataManager = &file;
      spawner->loadoutItems = &items;
      spawner->player = &s.CreateObject("Player").AddComponent<k::GameAgent>();
      // Without a wait, the two frames stepped below are enough for the vehicle to appear.
      spawner->spawnWaitTime = 0.0f;
    });
    ctx.StepFrames(2);

    k::Vehicle* vehicle = spawner->SpawnedVehicle();
    ASSERT_NE(vehicle, nullptr);
    engine::SceneObject& o = vehicle->Owner();
    auto* legs = o.GetComponent<k::RigidbodyCharacterController>();
    // Asserted rather than expected because the next line reads through the pointer. A failure
    // here ends the whole test, so later vehicles are not tried.
    ASSERT_NE(legs, nullptr) << "walks";
    EXPECT_GT(legs->WalkSpeed(), 0.0f);
    EXPECT_NE(o.GetComponent<k::GimballedVehicleController>(), nullptr) << "aims";
    EXPECT_NE(o.GetComponent<k::Weapons>(), nullptr) << "fires";
    auto* hull = o.GetComponent<k::Damageable>();
    ASSERT_NE(hull, nullptr) << "can be hit and destroyed";
    EXPECT_GT(hull->currentHealth, 0.0f);

    int mounted = 0, chosen = 0;
    for (k::ModuleMount* mount : o.GetComponentsInChildren<k::ModuleMount>(true)) {
      if (mount->MountedModule() != nullptr) ++mounted;
    }
    for (const engine::TemplateRef& m : catalogue->vehicles[static_cast<std::size_t>(v)].defaultLoadout) {
      if (m.IsSet()) ++chosen;
    }
    // Compares numbers only: it shows that no chosen module was lost, not that each sits on its
    // intended mount.
    EXPECT_EQ(mounted, chosen);
  }
  // Guards the loop itself, which would pass with little checked if the catalogue shrank to a
  // single vehicle.
  EXPECT_GE(count, 2);
}

}  // namespace

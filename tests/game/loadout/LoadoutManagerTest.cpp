/*
 * Checks the rules that decide which vehicle and modules each slot may hold. Default data and
 * selection run through a LoadoutManager in a LoadoutScene, whose catalogue has vehicles 0 (three
 * mounts) and 1 (two mounts) and modules 0 to 2. The mending of stored data is tested on
 * LoadoutRepair alone, with the same counts set by hand. Selection changes a working slot first,
 * and the tests compare it with the stored slot to show when a choice is written back. In all of
 * them -1 stands for nothing chosen.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/loadout/LoadoutRepair.h"
#include "tests/game/loadout/LoadoutScene.h"

namespace {

using loadout_tests::LoadoutScene;
using tarsk::kestrel::LoadoutData;
using tarsk::kestrel::LoadoutManager;
using tarsk::kestrel::LoadoutRepair;
using tarsk::kestrel::LoadoutSlot;
using Indexes = std::vector<std::int32_t>;

TEST(LoadoutManager, DefaultDataHasASlotPerVehicleWithItsModulesAndExclusiveModulesAreUsedOnce) {
  {
    LoadoutScene scene;
    scene.Load();
    EXPECT_EQ(scene.manager->GetLoadoutData(), (LoadoutData{0, {{0, {0, 1, 2}}, {1, {0, 0}}}}));
    EXPECT_EQ(scene.manager->WorkingSlot(), (LoadoutSlot{0, {0, 1, 2}}));
    EXPECT_EQ(scene.manager->SelectedModuleMountIndex(), 0);
  }
  LoadoutScene scene;
  // The rule is set before the manager starts, since the default data is built at that point.
  scene.Load([](LoadoutManager& m) { m.exclusiveModules = true; });
  // Slot 0 is filled first and takes modules 0, 1 and 2. The walker's default, module 0 twice, is
  // then in use already, so both of its mounts stay at -1.
  EXPECT_EQ(scene.manager->GetLoadoutData(), (LoadoutData{0, {{0, {0, 1, 2}}, {1, {-1, -1}}}}));
}

// An index that does not fit becomes -1, and a slot whose vehicle becomes -1 loses its module list
// as well. Lists are cut or padded with -1 to the vehicle's mount count, and a chosen slot out of
// range falls back to 0, or to -1 when there are no slots.
TEST(LoadoutManager, StoredDataIsMendedToFitTheCatalogue) {
  struct Case {
    const char* name;
    bool exclusiveVehicles, exclusiveModules, loadSelectedSlot;
    LoadoutData stored, mended;
    // What Apply returns. Resetting the chosen slot because loadSelectedSlot is off does not count
    // as a change: that case goes from 1 to 0 and still expects false.
    bool changed;
  } cases[] = {
      {"a vehicle past the catalogue", false, false, true, {0, {{5, {1, 1}}}}, {0, {{-1, {}}}}, true},
      {"indices below -1", false, false, true, {-3, {{-5, {1}}, {1, {-7, 1}}}}, {0, {{-1, {}}, {1, {-1, 1}}}}, true},
      {"too many module entries", false, false, true, {0, {{0, {2, 1, 0, 1, 1}}}}, {0, {{0, {2, 1, 0}}}}, true},
      {"too few module entries", false, false, true, {0, {{0, {2, 1}}}}, {0, {{0, {2, 1, -1}}}}, true},
      {"a module past the catalogue", false, false, true, {0, {{1, {3, 2}}}}, {0, {{1, {-1, 2}}}}, true},
      {"exclusive vehicles: the first slot keeps it",
       true,
       false,
       true,
       {1, {{1, {0, 0}}, {1, {2, 2}}}},
       {1, {{1, {0, 0}}, {-1, {}}}},
       true},
      {"exclusive modules: the last equal entry stays, earlier slots win",
       false,
       true,
       true,
       {0, {{0, {2, 2, 2}}, {1, {2, 0}}}},
       {0, {{0, {-1, -1, 2}}, {1, {-1, 0}}}},
       true},
      {"a chosen slot past the end",
       false,
       false,
       true,
       {7, {{0, {0, 1, 2}}, {1, {0, 0}}}},
       {0, {{0, {0, 1, 2}}, {1, {0, 0}}}},
       true},
      {"a valid chosen slot stays",
       false,
       false,
       true,
       {1, {{0, {0, 1, 2}}, {1, {0, 0}}}},
       {1, {{0, {0, 1, 2}}, {1, {0, 0}}}},
       false},
      {"stored choice not kept",
       false,
       false,
       false,
       {1, {{0, {0, 1, 2}}, {1, {0, 0}}}},
       {0, {{0, {0, 1, 2}}, {1, {0, 0}}}},
       false},
      {"no slots", false, false, true, {4, {}}, {-1, {}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadoutRepair repair;
    // Two vehicles and three modules make 0 to 1 and 0 to 2 the valid ranges, so in the stored
    // list [3,2] the 3 is one past the end and turns into -1.
    repair.vehicleCount = 2;
    repair.moduleCount = 3;
    repair.mountCount = [](std::int32_t v) { return v == 0 ? 3 : 2; };
    repair.exclusiveVehicles = c.exclusiveVehicles;
    // With this on, slot 0's [2,2,2] keeps just the last 2 and becomes [-1,-1,2]. Slot 1's [2,0]
    // then loses its 2 to slot 0 and becomes [-1,0].
    repair.exclusiveModules = c.exclusiveModules;
    repair.loadSelectedSlot = c.loadSelectedSlot;
    // Apply edits its argument in place, so it works on a copy and the table stays as written.
    LoadoutData data = c.stored;
    EXPECT_EQ(repair.Apply(data), c.changed);
    EXPECT_EQ(data, c.mended);
  }
}

TEST(LoadoutManager, SlotsMountsAndModulesAreChosenWithinBounds) {
  LoadoutScene scene;
  scene.Load();
  LoadoutManager& m = *scene.manager;
  // The arguments are forward and wrap. The first call goes from slot 0 to 1, the second has
  // nowhere to go without wrap, and the later one with wrap returns to 0.
  m.CycleSlot(true, false);
  m.CycleSlot(true, false);
  EXPECT_EQ(m.GetLoadoutData().selectedSlotIndex, 1) << "without wrap the last slot stays";
  m.CycleSlot(true, true);
  EXPECT_EQ(m.GetLoadoutData().selectedSlotIndex, 0);

  // What a mount offers follows its accepted types.
  m.SelectModuleMount(0);
  EXPECT_EQ(m.SelectableModuleIndexes(), (Indexes{0}));
  m.SelectModuleMount(1);
  EXPECT_EQ(m.SelectableModuleIndexes(), (Indexes{1}));
  m.SelectModuleMount(9);
  EXPECT_EQ(m.SelectedModuleMountIndex(), 2) << "clamped to the last mount";
  EXPECT_EQ(m.SelectableModuleIndexes(), (Indexes{0, 1, 2}));
  // Mount 2 holds module 2, the last one it offers, so stepping forward with wrap lands on module
  // 0.
  m.CycleModule(true, true);
  EXPECT_EQ(m.WorkingSlot(), (LoadoutSlot{0, {0, 1, 0}}));
  EXPECT_EQ(m.GetLoadoutData().Slots[0], (LoadoutSlot{0, {0, 1, 2}})) << "unsaved until equipped";
  m.SelectModuleMount(1);
  EXPECT_EQ(m.WorkingSlot(), (LoadoutSlot{0, {0, 1, 2}})) << "moving to another mount drops the unsaved choice";

  // An emptied slot has no mount to put anything on.
  m.ClearSelectedSlot();
  EXPECT_EQ(m.WorkingSlot(), (LoadoutSlot{-1, {}}));
  EXPECT_EQ(m.SelectedModuleMountIndex(), 1) << "the index stays until a mount is chosen again";
  m.SelectModuleMount(0);
  EXPECT_EQ(m.SelectedModuleMountIndex(), -1);
  // With no mount chosen, both clearing and cycling must leave the slot as it is instead of
  // indexing its empty module list.
  m.ClearSelectedModuleMount();
  m.CycleModule(true, true);
  EXPECT_EQ(m.WorkingSlot(), (LoadoutSlot{-1, {}}));

  // A new vehicle comes with its default modules; with apply off it waits for the equip.
  m.applyVehicleSelection = false;
  m.SelectVehicle(1);
  EXPECT_EQ(m.WorkingSlot(), (LoadoutSlot{1, {0, 0}}));
  // The stored slot is still the emptied one: the clear reached the stored data without
  // SaveWorkingToActiveSlot, while the new vehicle has not.
  EXPECT_EQ(m.GetLoadoutData().Slots[0], (LoadoutSlot{-1, {}}));
  m.SaveWorkingToActiveSlot();
  EXPECT_EQ(m.GetLoadoutData().Slots[0], (LoadoutSlot{1, {0, 0}}));
}

TEST(LoadoutManager, ExclusiveModulesOfferOnlyWhatNoOtherMountUses) {
  LoadoutScene scene;
  scene.Load([](LoadoutManager& m) { m.exclusiveModules = true; });
  LoadoutManager& m = *scene.manager;
  m.SelectSlot(1);
  m.SelectModuleMount(0);
  EXPECT_EQ(m.SelectableModuleIndexes(), Indexes{}) << "slot 0 holds every module";
  m.SelectSlot(0);
  m.SelectModuleMount(2);
  // Modules 0 and 1 sit on the other two mounts of the same slot, so exclusivity counts within a
  // slot as well as between slots.
  EXPECT_EQ(m.SelectableModuleIndexes(), (Indexes{2})) << "its own module on this mount stays choosable";
}

}  // namespace

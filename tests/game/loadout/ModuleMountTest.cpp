/*
 * Checks how a ModuleMount takes, mounts, cycles and removes modules, and what its listeners hear.
 * Rig builds a vehicle with one mount and gathers the manager's calls and the mount's own events
 * in a single log, so that the order between the two can be compared. Tests act on the mount and
 * then call Take, which empties the log, so each expectation covers just the latest steps. Modules
 * that are not mounted stay in existence with their objects switched off.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/loadout/Module.h"
#include "game/loadout/ModuleManager.h"
#include "game/loadout/ModuleMount.h"
#include "game/loadout/ModuleMountInput.h"
#include "game/vehicle_combat/Vehicle.h"
#include "tests/support/TestContext.h"

namespace {

using tarsk::kestrel::Module;
using tarsk::kestrel::ModuleManager;
using tarsk::kestrel::ModuleMount;
using tarsk::kestrel::ModuleMountInput;
using tarsk::kestrel::ModuleType;
using Log = std::vector<std::string>;

const ModuleType kGun, kMissile;

// Writes down what a manager hears, in order.
class RecordingManager : public ModuleManager {
 public:
  // Must be set before the scene starts, because the manager reports child modules during its
  // start and both overrides use the pointer unchecked.
  Log* log = nullptr;
  void OnModuleMounted(Module& m) override { log->push_back("mounted " + m.label); }
  void OnModuleUnmounted(Module& m) override { log->push_back("unmounted " + m.label); }
};

// A vehicle with one mount, a manager at its root and loose modules beside it.
struct Rig {
  testing_support::TestContext ctx;
  ModuleMount* mount = nullptr;
  RecordingManager* manager = nullptr;
  std::vector<Module*> loose;
  Log log;

  // One loose module is made per entry of types, named M0, M1 and so on. Those counted by
  // childModules are guns placed under the mount, which it finds by itself at its start.
  explicit Rig(std::vector<const ModuleType*> types, bool specify = false, int childModules = 0) {
    ctx.LoadScene([&](engine::Scene& s) {
      engine::SceneObject& vehicle = s.CreateObject("Mech");
      vehicle.AddComponent<tarsk::kestrel::Vehicle>();
      manager = &vehicle.AddComponent<RecordingManager>();
      manager->log = &log;
      mount = &s.CreateObject("Mount", &vehicle.GetTransform()).AddComponent<ModuleMount>();
      mount->specifyMountableTypes = specify;
      // Filled in either way, but it matters only when specify is true: an open mount takes a
      // missile although only guns are listed.
      mount->mountableTypes = {&kGun};
      for (int i = 0; i < childModules; ++i) Make(s, "Child" + std::to_string(i), &kGun, &mount->GetTransform());
      for (std::size_t i = 0; i < types.size(); ++i)
        loose.push_back(&Make(s, "M" + std::to_string(i), types[i], nullptr));
    });
    // Subscribed after the load, so these two events do not show up for what happens during it.
    // The manager's calls do, since its log was set while the scene was being built.
    mount->onModuleAdded.Subscribe([this](Module& m) { log.push_back("added " + m.label); });
    mount->onModuleRemoved.Subscribe([this](Module& m) { log.push_back("removed " + m.label); });
  }

  // Object name, label and m_ID get the same string, so a lookup by text and the log lines use one
  // word. Static, so that a test without a Rig can call it.
  static Module& Make(engine::Scene& s, const std::string& name, const ModuleType* type, engine::Transform* parent) {
    Module& m = s.CreateObject(name, parent).AddComponent<Module>();
    m.label = name;
    m.m_ID = name;
    m.moduleType = type;
    return m;
  }
  // Returns the log and leaves an empty one in its place, so the next call reports only what came
  // after.
  Log Take() { return std::exchange(log, {}); }
  std::string Mounted() const {
    const Module* m = mount->MountedModule();
    return m != nullptr ? m->label : "none";
  }
};

TEST(ModuleMount, AModuleMountsOnlyOnACompatibleMount) {
  struct Case {
    const char* name;
    bool specify;
    const ModuleType* type;
    bool mounts;
  } cases[] = {
      {"open mount, any type", false, &kMissile, true}, {"open mount, no type", false, nullptr, true},
      {"typed mount, listed type", true, &kGun, true},  {"typed mount, other type", true, &kMissile, false},
      {"typed mount, no type", true, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig({c.type}, c.specify);
    Module& m = *rig.loose[0];
    // The module is not in the mount's list yet. A compatible one is added and mounted in one
    // call, hence the two log lines; a refused one is neither listed nor told about the mount.
    rig.mount->MountModule(&m);
    EXPECT_EQ(rig.mount->IsCompatible(m), c.mounts);
    EXPECT_EQ(rig.mount->MountedModule() == &m, c.mounts);
    EXPECT_EQ(rig.mount->Modules().size(), c.mounts ? 1u : 0u);
    EXPECT_EQ(m.GetModuleMount() == rig.mount, c.mounts);
    EXPECT_EQ(m.Owner().IsActiveSelf(), true) << "a refused module is left as it was";
    EXPECT_EQ(rig.Take(), c.mounts ? (Log{"added M0", "mounted M0"}) : Log{});
  }
}

TEST(ModuleMount, StartLoadsCompatibleChildrenAndWarnsOfTheRest) {
  {
    // Both children are guns on a mount restricted to guns, so both are loaded and the first one
    // is mounted.
    Rig rig({}, true, 2);
    EXPECT_EQ(rig.Mounted(), "Child0");
    ASSERT_EQ(rig.mount->Modules().size(), 2u);
    EXPECT_FALSE(rig.mount->Modules()[1]->Owner().IsActiveSelf()) << "later modules load switched off";
  }

  // Built without Rig because it needs children of different types and a mount that does not mount
  // anything at its start.
  testing_support::TestContext ctx;
  ModuleMount* mount = nullptr;
  ctx.LoadScene([&](engine::Scene& s) {
    mount = &s.CreateObject("Mount").AddComponent<ModuleMount>();
    mount->specifyMountableTypes = true;
    mount->mountableTypes = {&kGun};
    mount->mountFirstAvailableModuleAtStart = false;
    Rig::Make(s, "Rocket", &kMissile, &mount->GetTransform());
    Rig::Make(s, "Gun", &kGun, &mount->GetTransform());
  });
  ctx.StepFrames(1);
  EXPECT_TRUE(ctx.Logged("Skipping loading of child module as it is an incompatible type for this module mount."));
  // The Rocket comes first among the children but is skipped, so the Gun ends up at index 0 of the
  // list.
  ASSERT_EQ(mount->Modules().size(), 1u);
  EXPECT_EQ(mount->Modules()[0]->label, "Gun");
  EXPECT_EQ(mount->MountedModuleIndex(), -1) << "with mounting at start off, everything loads unmounted";
}

TEST(ModuleMount, CycleIndexAndRemoveKeepTheMountedIndexOnTheMountedModule) {
  Rig rig({&kGun, &kGun, &kGun});
  // Passing false adds the module without mounting it, so three modules are listed and the mounted
  // index is still -1.
  for (Module* m : rig.loose) rig.mount->AddModule(*m, false);
  rig.Take();
  EXPECT_EQ(rig.Mounted(), "none");
  rig.mount->Cycle(false);
  EXPECT_EQ(rig.Mounted(), "M2") << "backward from empty mounts the last";
  rig.mount->Cycle(true);
  EXPECT_EQ(rig.Mounted(), "M0") << "forward wraps";
  rig.mount->Cycle(false);
  EXPECT_EQ(rig.Mounted(), "M2");
  // Each change reports the old module's unmounting before the new one's mounting. The first entry
  // stands alone because nothing was mounted before it.
  EXPECT_EQ(rig.Take(), (Log{"mounted M2", "unmounted M2", "mounted M0", "unmounted M0", "mounted M2"}));
  EXPECT_TRUE(rig.loose[2]->Owner().IsActiveSelf());
  EXPECT_FALSE(rig.loose[0]->Owner().IsActiveSelf());

  rig.mount->MountModule(5);
  EXPECT_EQ(rig.Mounted(), "M2") << "an index past the list is ignored";
  rig.mount->MountModule("M1");
  EXPECT_EQ(rig.Mounted(), "M1");
  // An unknown name leaves the mounted module alone, just as an index past the end does.
  rig.mount->MountModule("nothing");
  EXPECT_EQ(rig.Mounted(), "M1");
  // Goes back to M2 and drops the events so far, ready for the removals below.
  rig.mount->MountModule(2);
  rig.Take();

  // M0 sits before the mounted module in the list, so M2 slides from index 2 to 1. It stays
  // mounted the whole time, and the log shows no unmounting.
  rig.mount->RemoveModule(*rig.loose[0]);
  EXPECT_EQ(rig.Mounted(), "M2");
  EXPECT_EQ(rig.mount->MountedModuleIndex(), 1);
  EXPECT_EQ(rig.Take(), Log{"removed M0"});
  // Removing the mounted module itself unmounts it first, then takes it off the list and leaves
  // the index at -1.
  rig.mount->RemoveModule(*rig.loose[2]);
  EXPECT_EQ(rig.mount->MountedModuleIndex(), -1);
  EXPECT_EQ(rig.Take(), (Log{"unmounted M2", "removed M2"}));
  EXPECT_FALSE(rig.loose[2]->Owner().IsActiveSelf()) << "a removed module stays, switched off";

  rig.mount->MountModule(-1);
  EXPECT_EQ(rig.Mounted(), "none");
  // Only M1 is left in the list, so it now has index 0.
  rig.mount->MountModule(0);
  rig.mount->Cycle(true);
  EXPECT_EQ(rig.Mounted(), "M1") << "one module: cycling changes nothing";
  rig.Take();
  // Unlike MountModule(-1), this empties the list as well as switching the modules off.
  rig.mount->UnmountAllModules();
  EXPECT_TRUE(rig.mount->Modules().empty());
  EXPECT_EQ(rig.Take(), Log{}) << "unmounting all sends no events";
  EXPECT_FALSE(rig.loose[1]->Owner().IsActiveSelf());
}

TEST(ModuleMount, ManagerHearsStartModulesOnceThenTheMountsChanges) {
  Rig rig({&kGun}, false, 2);
  EXPECT_EQ(rig.Take(), (Log{"mounted Child0", "mounted Child1", "mounted Child0"}))
      << "the manager's start reports both modules it saw; the mount's start then mounts Child0";
  rig.mount->MountModule(1);
  EXPECT_EQ(rig.Take(), (Log{"unmounted Child0", "mounted Child1"}));

  // The component is added after the load and its handler is called directly, so no real key press
  // is needed. Its moduleMountID has to match the mount's ID, and each selection input pairs a
  // name with an index in the mount's list.
  ModuleMountInput& input = rig.mount->Owner().AddComponent<ModuleMountInput>();
  input.moduleMountID = rig.mount->ID();
  input.moduleSelectionInputs = {{"Weapon1", 0}};
  input.OnInputPressed("Weapon1");
  EXPECT_EQ(rig.Mounted(), "Child0");
  // Child0 is at index 0, so one step forward mounts Child1.
  input.OnInputPressed(input.cycleForwardInput);
  EXPECT_EQ(rig.Mounted(), "Child1");

  rig.manager->OnModuleMountRemoved(*rig.mount);
  // Clears the lines from the key presses above, so that the final check sees only what follows
  // the mount's removal from the manager.
  rig.Take();
  rig.mount->MountModule(0);
  EXPECT_EQ(rig.Take(), Log{}) << "a removed mount is no longer followed";
}

// Items and points are paired by position. With two items and one point, Barrel moves to the point
// and Sight stays under the module.
TEST(ModuleMount, OnlyAsManyAttachmentItemsMoveAsTheMountHasPoints) {
  Rig rig({&kGun});
  Module& m = *rig.loose[0];
  engine::SceneObject& first = rig.ctx.runtime().Scenes().Active().CreateObject("Barrel", &m.GetTransform());
  engine::SceneObject& second = rig.ctx.runtime().Scenes().Active().CreateObject("Sight", &m.GetTransform());
  engine::SceneObject& point = rig.ctx.runtime().Scenes().Active().CreateObject("Point");
  // A position away from the origin shows that the item really moved there and did not just change
  // its parent.
  point.GetTransform().SetPosition(engine::Vector3(3.0f, 4.0f, 5.0f));
  m.attachmentItems = {&first, &second};
  m.parentAttachmentItems = true;
  rig.mount->attachmentPoints = {&point};

  rig.mount->MountModule(&m);
  EXPECT_EQ(first.GetTransform().Parent(), &point.GetTransform());
  EXPECT_FLOAT_EQ(first.GetTransform().Position().x, 3.0f);
  EXPECT_EQ(second.GetTransform().Parent(), &m.GetTransform());

  rig.mount->MountModule(-1);
  EXPECT_EQ(first.GetTransform().Parent(), &m.GetTransform()) << "unmounting brings the item home";
  // The parent changes back while the world position is kept, so x is still 3 after the return.
  EXPECT_FLOAT_EQ(first.GetTransform().Position().x, 3.0f) << "keeping where it was";
}

}  // namespace

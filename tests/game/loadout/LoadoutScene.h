/*
 * Builds the small world that the loadout tests share: a catalogue of templates, a device whose
 * data folder is temporary, and a scene with the file component, the item list and the manager
 * wired together. The LoadoutScene constructor prepares the folder and templates, and Load then
 * creates the objects, lets the caller adjust them and steps one frame. A test that wants a stored
 * file writes it to FilePath between the two. The printing functions make failed comparisons of
 * loadout data readable.
 */
#pragma once
#include <memory>
#include <ostream>
#include <string>

#include "engine/device/Device.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/loadout/LoadoutDataManagerJSON.h"
#include "game/loadout/LoadoutItems.h"
#include "game/loadout/LoadoutManager.h"
#include "game/loadout/Module.h"
#include "game/loadout/ModuleMount.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestContext.h"

namespace tarsk::kestrel {

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to live in the namespace of the
// type it prints.
inline void PrintTo(const LoadoutSlot& slot, std::ostream* os) {
  *os << "{" << slot.selectedVehicleIndex << ", [";
  for (std::int32_t m : slot.selectedModules) *os << m << " ";
  *os << "]}";
}
inline void PrintTo(const LoadoutData& data, std::ostream* os) {
  *os << "{selected " << data.selectedSlotIndex << ": ";
  for (const LoadoutSlot& s : data.Slots) PrintTo(s, os);
  *os << "}";
}

}  // namespace tarsk::kestrel

namespace loadout_tests {

// Modules and mounts refer to these types by pointer. Being inline, the two objects have the same
// addresses in every source file that includes the header.
inline const tarsk::kestrel::ModuleType kGunType, kMissileType;

// A small catalogue: a mech with three mounts (guns only, missiles only, anything) and a
// walker with two open mounts; modules Gun, Rocket and Shield. The mech comes with one of each,
// the walker with two guns.
inline void RegisterCatalogueTemplates(engine::ObjectTemplates& templates) {
  auto module = [&](const char* name, const tarsk::kestrel::ModuleType* type) {
    // Name and type are captured by value because the callback runs after this function has
    // returned. The name pointers stay valid since they come from string literals.
    templates.Register(name, [name, type](engine::SceneObject& root) {
      auto& m = root.AddComponent<tarsk::kestrel::Module>();
      m.label = name;
      m.m_ID = name;
      m.moduleType = type;
    });
  };
  module("Gun", &kGunType);
  module("Rocket", &kMissileType);
  // Without a type, the Shield goes only on mounts that do not specify what they accept.
  module("Shield", nullptr);
  templates.Register("Mech", [](engine::SceneObject& root) {
    const char* labels[] = {"Left arm", "Shoulder", "Back"};
    const tarsk::kestrel::ModuleType* types[] = {&kGunType, &kMissileType, nullptr};
    // The creation order gives the mount indexes that the tests use: 0 takes guns, 1 missiles and
    // 2 anything.
    for (int i = 0; i < 3; ++i) {
      auto& mount =
          root.GetScene().CreateObject(labels[i], &root.GetTransform()).AddComponent<tarsk::kestrel::ModuleMount>();
      mount.label = labels[i];
      mount.specifyMountableTypes = types[i] != nullptr;
      if (types[i] != nullptr) mount.mountableTypes = {types[i]};
    }
  });
  templates.Register("Walker", [](engine::SceneObject& root) {
    for (const char* label : {"Left", "Right"}) {
      root.GetScene().CreateObject(label, &root.GetTransform()).AddComponent<tarsk::kestrel::ModuleMount>().label =
          label;
    }
  });
}

// A loadout scene on a temporary data folder: catalogue, manager and the JSON file back end.
struct LoadoutScene {
  // Declared before ctx and so destroyed after it, which keeps the folder object alive while the
  // runtime is torn down.
  store_tests::TempFolder folder;
  testing_support::TestContext ctx;
  // This and the two pointers below are null until Load has run; FilePath can be used earlier.
  tarsk::kestrel::LoadoutManager* manager = nullptr;
  tarsk::kestrel::LoadoutDataManagerJSON* file = nullptr;
  tarsk::kestrel::LoadoutItems* items = nullptr;

  LoadoutScene() {
    // The device has to be registered before the scene loads, so that the file component works in
    // the temporary folder from its start.
    engine::DeviceSettings settings;
    settings.dataFolder = folder.Path();
    ctx.runtime().GetServices().Set<engine::Device>(std::make_shared<engine::Device>(settings));
    RegisterCatalogueTemplates(ctx.runtime().Templates());
  }

  std::string FilePath() const { return folder.File("SavedLoadout.json"); }

  // Loads the scene; `configure` may change the manager's rules before it starts.
  template <typename Fn>
  void Load(Fn configure) {
    ctx.LoadScene([&](engine::Scene& s) {
      file = &s.CreateObject("Loadout file").AddComponent<tarsk::kestrel::LoadoutDataManagerJSON>();
      items = &s.CreateObject("Catalogue").AddComponent<tarsk::kestrel::LoadoutItems>();
      // Positions in these lists are the indexes in loadout data: Mech 0 and Walker 1, Gun 0,
      // Rocket 1 and Shield 2. The default loadouts therefore read [0,1,2] and [0,0].
      items->vehicles.resize(2);
      items->vehicles[0].vehicleTemplate = {"Mech"};
      items->vehicles[0].defaultLoadout = {{"Gun"}, {"Rocket"}, {"Shield"}};
      items->vehicles[1].vehicleTemplate = {"Walker"};
      items->vehicles[1].defaultLoadout = {{"Gun"}, {"Gun"}};
      for (const char* m : {"Gun", "Rocket", "Shield"}) {
        tarsk::kestrel::LoadoutModuleItem item;
        item.moduleTemplate = {m};
        items->modules.push_back(item);
      }
      manager = &s.CreateObject("Loadout").AddComponent<tarsk::kestrel::LoadoutManager>();
      manager->startingItems = items;
      manager->loadoutDataManager = file;
      // Runs once everything is wired but while the scene is still being built, so changed rules,
      // extra objects or another file name are in place before the manager starts.
      configure(*manager);
    });
    ctx.StepFrames(1);
  }
  // A separate overload, because the type of a template parameter cannot be deduced from a default
  // argument.
  void Load() {
    Load([](tarsk::kestrel::LoadoutManager&) {});
  }
};

}  // namespace loadout_tests

/*
 * Loads modules into a list and switches between them. Loading ends in AddModule, which prepares a
 * module, switches it off and appends it; the MountModule overloads for index and id resolve to
 * the pointer one, which empties the mount before it activates the new module. mountedModuleIndex
 * ties the list to the active entry, so code that changes the list has to correct the index too.
 * Events go out after the state they report has been stored.
 */
#include "game/loadout/ModuleMount.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "game/loadout/Module.h"

namespace tarsk::kestrel {

void ModuleMount::OnCreate() {
  // Settled before scene start, because AddModule hands this root to the modules loaded then.
  if (!rootTransform) rootTransform = &GetTransform().Root().Owner();
}

engine::Transform* ModuleMount::RootTransform() const {
  engine::SceneObject* root = rootTransform.Get();
  return root != nullptr ? &root->GetTransform() : nullptr;
}

void ModuleMount::SetRootTransform(engine::Transform* root) {
  rootTransform = root != nullptr ? &root->Owner() : nullptr;
  // A copy is walked because a module raises an event here, and a listener could change the list.
  for (const auto& h : std::vector<engine::Handle<Module>>(modules)) {
    if (Module* m = h.Get()) m->SetRootTransform(root);
  }
}

bool ModuleMount::AcceptsType(const ModuleType* type) const {
  return !specifyMountableTypes ||
         std::find(mountableTypes.begin(), mountableTypes.end(), type) != mountableTypes.end();
}

bool ModuleMount::IsCompatible(const Module& module) const { return AcceptsType(module.GetModuleType()); }

int ModuleMount::IndexOf(const Module& module) const {
  for (std::size_t i = 0; i < modules.size(); ++i) {
    if (modules[i].Get() == &module) return static_cast<int>(i);
  }
  return -1;
}

void ModuleMount::LoadOnStart(Module& module) {
  module.GetTransform().SetLocalPose(engine::Vector3(0.0f), engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
  // Once one module is mounted the index is no longer -1, so later ones load switched off:
  // children A and B and a template C, all compatible, give the list A, B, C with index 0.
  AddModule(module, mountFirstAvailableModuleAtStart && mountedModuleIndex == -1);
}

void ModuleMount::OnSceneStart() {
  if (loadExistingChildModules) {
    for (Module* module : Owner().GetComponentsInChildren<Module>()) {
      if (!IsCompatible(*module)) {
        engine::Log::Warning("Skipping loading of child module as it is an incompatible type for this module mount.");
        continue;
      }
      // A module that is already loaded must not be listed twice.
      if (IndexOf(*module) >= 0) continue;
      LoadOnStart(*module);
    }
  }
  if (!createDefaultModulesAtStart) return;
  for (const engine::TemplateRef& ref : defaultModuleTemplates) {
    if (!ref.IsSet()) continue;
    // A template is known only by what it builds, so its type is checked on the copy.
    engine::ObjectTemplates::SpawnOptions options;
    if (parentModulesToMount) options.parent = &GetTransform();
    engine::SceneObject& copy = engine::Spawn(ref.name, options);
    Module* module = copy.GetComponent<Module>();
    if (module == nullptr || !IsCompatible(*module)) {
      engine::Log::Warning("Skipping default module template " + engine::Log::Quoted(ref.name) +
                           " as it is an incompatible type for this module mount.");
      // The copy was spawned to be tested, so a refused one is removed again.
      engine::Destroy(&copy);
      continue;
    }
    LoadOnStart(*module);
  }
}

void ModuleMount::AddModule(Module& module, bool mountImmediately) {
  if (!IsCompatible(module)) return;
  module.SetRootTransform(RootTransform());
  if (setModuleLayer) {
    const int layer = engine::Layers::NameToLayer(moduleLayer);
    if (layer < 0) {
      engine::Log::Warning("Failed to set module layer, layer name does not exist. Please add the layer first.");
    } else {
      module.SetLayer(layer);
    }
  }
  if (parentModulesToMount) {
    module.GetTransform().SetParent(&GetTransform(), false);
    // Replaces the zero pose from LoadOnStart, which stays in force when modules are not parented.
    module.GetTransform().SetLocalPose(MountPosition, MountRotation);
  }
  module.Owner().SetActive(false);
  modules.emplace_back(&module);
  onModuleAdded.Invoke(module);
  if (mountImmediately) {
    MountModule(&module);
  } else {
    // Also run for a module that was never mounted, so that it starts out in its unmounted state.
    module.Unmount();
  }
}

void ModuleMount::MountModule(Module* module) {
  // Runs first whatever the argument is, so null or a module that AddModule refuses leaves the
  // mount empty, and mounting the current module again takes it off and puts it back.
  UnmountActiveModule();
  if (module == nullptr) return;
  const int index = IndexOf(*module);
  if (index < 0) {
    // AddModule calls back here once the module is listed, and that inner call does the mounting.
    AddModule(*module, true);
    return;
  }
  module->Owner().SetActive(true);
  module->Mount(this);
  mountedModuleIndex = index;
  onModuleMounted.Invoke(*module);
}

void ModuleMount::MountModule(int newMountedModuleIndex) {
  if (newMountedModuleIndex < 0) {
    MountModule(static_cast<Module*>(nullptr));
  } else if (newMountedModuleIndex < static_cast<int>(modules.size())) {
    // An entry whose module was destroyed gives null, which empties the mount.
    MountModule(modules[static_cast<std::size_t>(newMountedModuleIndex)].Get());
  }
}

void ModuleMount::MountModule(std::string_view moduleID) {
  for (const auto& h : modules) {
    if (Module* m = h.Get(); m != nullptr && m->ID() == moduleID) {
      // Mounting raises events whose listeners may alter the list, so the loop must not go on
      // afterwards.
      MountModule(m);
      return;
    }
  }
}

void ModuleMount::UnmountActiveModule() {
  if (mountedModuleIndex < 0) return;
  Module* module = mountedModuleIndex < static_cast<int>(modules.size())
                       ? modules[static_cast<std::size_t>(mountedModuleIndex)].Get()
                       : nullptr;
  // Cleared before the calls below, so a listener already finds the mount empty and a nested call
  // returns at once.
  mountedModuleIndex = -1;
  if (module == nullptr) return;  // destroyed while mounted: nothing left to switch off
  module->Unmount();
  module->Owner().SetActive(false);
  onModuleUnmounted.Invoke(*module);
}

void ModuleMount::Cycle(bool forward) {
  const int n = static_cast<int>(modules.size());
  if (n <= 1) return;
  // With three modules, forward from 2 gives 3 and wraps to 0, and backward from 0 gives -1 and
  // wraps to 2. From an empty mount (-1), forward gives 0 and backward gives -2, which becomes the
  // last.
  int next = mountedModuleIndex + (forward ? 1 : -1);
  if (next >= n) next = 0;
  if (next < 0) next = n - 1;
  MountModule(next);
}

void ModuleMount::RemoveModule(Module& moduleToRemove) {
  const int index = IndexOf(moduleToRemove);
  if (index < 0) return;
  // Unmounting looks the module up in the list, so it has to come before the erase.
  if (index == mountedModuleIndex) UnmountActiveModule();
  modules.erase(modules.begin() + index);
  // Later entries move down by one: with index 3 mounted and entry 1 removed, the same module is
  // now at 2.
  if (mountedModuleIndex > index) --mountedModuleIndex;
  onModuleRemoved.Invoke(moduleToRemove);
}

void ModuleMount::RemoveAllModules() {
  // RemoveModule erases from the list itself, so the loop needs a copy.
  for (const auto& h : std::vector<engine::Handle<Module>>(modules)) {
    if (Module* m = h.Get()) RemoveModule(*m);
  }
  // Modules destroyed meanwhile leave empty entries behind; they go too.
  std::erase_if(modules, [](const engine::Handle<Module>& h) { return !h; });
  mountedModuleIndex = -1;
}

void ModuleMount::UnmountAllModules() {
  for (const auto& h : modules) {
    if (Module* m = h.Get()) {
      m->Unmount();
      m->Owner().SetActive(false);
    }
  }
  modules.clear();
  mountedModuleIndex = -1;
}

Module* ModuleMount::MountedModule() const {
  if (mountedModuleIndex < 0 || mountedModuleIndex >= static_cast<int>(modules.size())) return nullptr;
  return modules[static_cast<std::size_t>(mountedModuleIndex)].Get();
}

void ModuleMount::SortBySortingIndex(std::vector<ModuleMount*>& mounts) {
  std::stable_sort(mounts.begin(), mounts.end(),
                   [](const ModuleMount* a, const ModuleMount* b) { return a->sortingIndex < b->sortingIndex; });
}

}  // namespace tarsk::kestrel

/*
 * Turns mount events into calls of the two module hooks. Subscriptions are made on creation, ahead
 * of scene start, so mounts that load their modules at scene start already have a listener.
 * followed_ keeps a mount together with its two tokens, which lets it be followed once and let go
 * later.
 */
#include "game/loadout/ModuleManager.h"

#include "engine/scene/SceneObject.h"
#include "game/loadout/Module.h"
#include "game/loadout/ModuleMount.h"

namespace tarsk::kestrel {

namespace {

// Components below `root` whose objects are switched on all the way up to it. While a scene
// goes live, creation runs before the children are marked active, so this asks each object.
template <typename T>
std::vector<T*> SwitchedOnBelow(engine::SceneObject& root) {
  std::vector<T*> out;
  for (T* c : root.GetComponentsInChildren<T>(true)) {
    bool on = true;
    for (engine::Transform* t = &c->GetTransform(); on && t != nullptr; t = t->Parent()) {
      // The root's own switch counts too: it is tested before the loop stops, so a switched-off
      // root yields an empty list.
      on = t->Owner().IsActiveSelf();
      if (&t->Owner() == &root) break;
    }
    if (on) out.push_back(c);
  }
  return out;
}

}  // namespace

void ModuleManager::OnCreate() {
  for (ModuleMount* mount : SwitchedOnBelow<ModuleMount>(Owner())) Follow(*mount);
  unmountedModules.clear();
  if (!loadUnmountedModules) return;
  for (Module* module : SwitchedOnBelow<Module>(Owner())) unmountedModules.emplace_back(module);
}

void ModuleManager::OnSceneStart() {
  // The loop walks a copy, so an override may change unmountedModules meanwhile; modules destroyed
  // since creation are skipped.
  for (const auto& h : std::vector<engine::Handle<Module>>(unmountedModules)) {
    if (Module* m = h.Get()) OnModuleMounted(*m);
  }
}

void ModuleManager::Follow(ModuleMount& moduleMount) {
  // A second subscription would deliver each later change twice.
  for (const Followed& f : followed_) {
    if (f.mount.Get() == &moduleMount) return;
  }
  Followed f;
  f.mount = &moduleMount;
  f.mounted = moduleMount.onModuleMounted.Subscribe([this](Module& m) { OnModuleMounted(m); }, this);
  f.unmounted = moduleMount.onModuleUnmounted.Subscribe([this](Module& m) { OnModuleUnmounted(m); }, this);
  followed_.push_back(f);
}

void ModuleManager::OnModuleMountAdded(ModuleMount& moduleMount) {
  if (Module* m = moduleMount.MountedModule()) OnModuleMounted(*m);
  Follow(moduleMount);
}

void ModuleManager::OnModuleMountRemoved(ModuleMount& moduleMount) {
  if (Module* m = moduleMount.MountedModule()) OnModuleUnmounted(*m);
  std::erase_if(followed_, [&](const Followed& f) {
    // Entries of other mounts stay, unless their mount has been destroyed; those go too, with
    // nothing left to unsubscribe from.
    if (f.mount.Get() != &moduleMount) return !f.mount;
    moduleMount.onModuleMounted.Unsubscribe(f.mounted);
    moduleMount.onModuleUnmounted.Unsubscribe(f.unmounted);
    return true;
  });
}

}  // namespace tarsk::kestrel

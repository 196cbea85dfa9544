#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"
#include "game/loadout/ModuleType.h"
#include "game/vehicle_combat/Event.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace tarsk::kestrel {

class Module;

// A slot on a combat vehicle that holds a list of compatible modules, at most one of them
// mounted (active) at a time. Every loaded module but the mounted one has its object switched
// off; the mounted one is active and names this mount.
class ModuleMount : public engine::Component {
 public:
  std::string label = "Module Mount";
  std::string m_ID = "Module Mount";  ///< what inputs and loadouts name the mount by
  bool specifyMountableTypes = false;
  std::vector<const ModuleType*> mountableTypes;
  bool parentModulesToMount = true;
  engine::Vector3 MountPosition{0.0f};  ///< local position given to an added module
  engine::Quaternion MountRotation{1.0f, 0.0f, 0.0f, 0.0f};
  std::vector<engine::Handle<engine::SceneObject>> attachmentPoints;
  bool mountFirstAvailableModuleAtStart = true;
  /// Handed to every module; the root of the mount's own hierarchy when left unset.
  engine::Handle<engine::SceneObject> rootTransform;
  int sortingIndex = 0;  ///< display order in menus
  bool setModuleLayer = false;
  std::string moduleLayer = "Default";
  bool loadExistingChildModules = true;
  std::vector<engine::TemplateRef> defaultModuleTemplates;
  bool createDefaultModulesAtStart = true;
  std::vector<engine::Handle<Module>> modules;  ///< in load order
  int mountedModuleIndex = -1;

  Event<Module&> onModuleMounted, onModuleUnmounted, onModuleAdded, onModuleRemoved;

  const std::string& Label() const { return label; }
  const std::string& ID() const { return m_ID; }
  const std::vector<const ModuleType*>& MountableTypes() const { return mountableTypes; }
  const std::vector<engine::Handle<engine::SceneObject>>& AttachmentPoints() const { return attachmentPoints; }
  engine::Transform* RootTransform() const;
  /// Stores the root and hands it to every loaded module.
  void SetRootTransform(engine::Transform* root);
  int SortingIndex() const { return sortingIndex; }
  const std::vector<engine::TemplateRef>& DefaultModuleTemplates() const { return defaultModuleTemplates; }
  const std::vector<engine::Handle<Module>>& Modules() const { return modules; }
  int MountedModuleIndex() const { return mountedModuleIndex; }

  /// True when the mount takes any type, or lists the module's.
  virtual bool IsCompatible(const Module& module) const;
  virtual void RemoveAllModules();
  /// Mounts the next (or previous) module, wrapping at both ends; nothing with one module or none.
  virtual void Cycle(bool forward);
  /// A negative index empties the mount; an index past the list is ignored.
  virtual void MountModule(int newMountedModuleIndex);
  virtual void UnmountActiveModule();
  /// Mounts a module, adding it first when it is not loaded; none empties the mount.
  virtual void MountModule(Module* module);
  /// Mounts the first module with that id; nothing when none has it.
  virtual void MountModule(std::string_view moduleID);
  /// Drops every module from the list, switched off, without events.
  virtual void UnmountAllModules();
  virtual Module* MountedModule() const;

  /// Loads a module (refused silently when incompatible), mounted at once or switched off.
  void AddModule(Module& module, bool mountImmediately);
  /// Takes a module off the list; its object stays in the scene as it is.
  void RemoveModule(Module& moduleToRemove);

  /// Mounts sorted for menus: by sorting index, ties in their given order.
  static void SortBySortingIndex(std::vector<ModuleMount*>& mounts);

  void OnCreate() override;
  void OnSceneStart() override;

 private:
  int IndexOf(const Module& module) const;
  bool AcceptsType(const ModuleType* type) const;
  void LoadOnStart(Module& module);
};

}  // namespace tarsk::kestrel

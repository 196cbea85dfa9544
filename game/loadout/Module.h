#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/loadout/ModuleType.h"
#include "game/vehicle_combat/Event.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace tarsk::kestrel {

class GameAgent;
class ModuleMount;

// Mountable equipment of a combat vehicle (a gun, a launcher, a shield) on its own scene
// object. Mounts load it and switch it on and off; the vehicle's module managers follow it.
class Module : public engine::Component {
 public:
  engine::Handle<ModuleMount> moduleMount;  ///< the mount it is mounted on, or none
  std::string label = "Module";
  std::string description = "Module.";
  std::string m_ID;
  std::vector<std::string> sprites;  ///< sprite names; HUD slots pick one by index
  const ModuleType* moduleType = nullptr;
  /// Parts moved onto the mount's attachment points while mounted (item i onto point i).
  std::vector<engine::Handle<engine::SceneObject>> attachmentItems;
  bool parentAttachmentItems = false;  ///< make each moved item a child of its point
  bool setChildLayers = true;          ///< a layer change covers the whole hierarchy
  bool isActivated = true;

  Event<> onMounted, onUnmounted, onActivated, onDeactivated;
  Event<> onOwnedByPlayer, onOwnedByAI, onNoOwner;
  Event<engine::Transform*> onSetRootTransform;

  ModuleMount* GetModuleMount() const { return moduleMount.Get(); }
  const std::string& Label() const { return label; }
  const std::string& Description() const { return description; }
  const std::string& ID() const { return m_ID; }
  const std::vector<std::string>& Sprites() const { return sprites; }
  const ModuleType* GetModuleType() const { return moduleType; }
  bool IsActivated() const { return isActivated; }

  virtual void SetLayer(int layer);
  /// Tells the module's listeners who owns it: the player, a computer pilot, or nobody.
  virtual void SetOwner(GameAgent* gameAgent);
  virtual void Mount(ModuleMount* mount);
  virtual void Unmount();
  /// Raises onSetRootTransform, then hands the root to every root-transform user below.
  virtual void SetRootTransform(engine::Transform* rootTransform);
  /// Raises onActivated or onDeactivated when the state changes, then stores it.
  virtual void SetActivated(bool activate);

  void OnCreate() override;

 private:
  // The root-transform users below the module, collected on creation.
  std::vector<engine::Handle<engine::Component>> rootTransformUsers_;
  bool created_ = false;
};

}  // namespace tarsk::kestrel

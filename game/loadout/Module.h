#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/loadout/ModuleType.h"
#include "game/vehicle_combat/Event.h"

namespace tarsk::kestrel {

// Mountable equipment of a combat vehicle (a gun, a launcher, a shield) on its own scene
// object. Mounts load it and switch it on and off; the vehicle's module managers follow it.
class Module : public engine::Component {
 public:
  std::string label = "Module";
  std::string description = "Module.";
  std::string m_ID;
  std::vector<std::string> sprites;  ///< sprite names; HUD slots pick one by index
  const ModuleType* moduleType = nullptr;
  bool isActivated = true;

  Event<> onMounted, onUnmounted, onActivated, onDeactivated;

  const std::string& Label() const { return label; }
  const std::string& Description() const { return description; }
  const std::string& ID() const { return m_ID; }
  const std::vector<std::string>& Sprites() const { return sprites; }
  const ModuleType* GetModuleType() const { return moduleType; }
  bool IsActivated() const { return isActivated; }

  /// Raises onActivated or onDeactivated when the state changes, then stores it.
  virtual void SetActivated(bool activate) {
    if (activate && !isActivated) onActivated.Invoke();
    if (!activate && isActivated) onDeactivated.Invoke();
    isActivated = activate;
  }
};

}  // namespace tarsk::kestrel

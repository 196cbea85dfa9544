#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/vehicle_combat/weapons/Conditions.h"

namespace tarsk::kestrel {

class InputAssetInstance;

/// The base of every player input component. Each frame, when initialised, enabled and its
/// conditions are met, it runs InputUpdate(), else OnInputUpdateFailed(). The action assets it
/// owns (UseAsset) are switched on and off with the component and updated at the start of its
/// frame, before InputUpdate(), so their callbacks and reads see this frame's input. Main thread.
class GeneralInput : public engine::Component {
 public:
  bool initialized = false;
  bool activateInputAtStart = true;
  bool inputEnabled = true;
  Conditions inputUpdateConditions;
  bool debugInitialization = false;

  virtual bool InputEnabled() const { return inputEnabled; }
  virtual void EnableInput() { inputEnabled = true; }
  virtual void DisableInput() { inputEnabled = false; }
  /// Binds to what it drives; true on success. The base has nothing to find.
  virtual bool Initialize() { return true; }
  virtual void OnInitializationFailed() {}
  virtual void InputUpdate() {}
  virtual void OnInputUpdateFailed() {}

  void OnActivate() override;
  void OnDeactivate() override;
  void OnSceneStart() override;
  void OnFrame() override;

 protected:
  /// Registers an asset the component owns (a member, so it lives as long as the component).
  void UseAsset(InputAssetInstance& asset);
  /// Initialised, enabled and (for callbacks, which bypass the frame's check) conditions met.
  bool CanAct();
  /// The class name without its namespace, as the log lines name an input.
  std::string InputTypeName() const;

 private:
  std::vector<InputAssetInstance*> assets_;
};

}  // namespace tarsk::kestrel

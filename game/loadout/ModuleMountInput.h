#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace tarsk::kestrel {

class ModuleMount;
class Vehicle;

// Player input for the vehicle's mounts of one id: cycle the mounted module back and forth, or
// pick one by index. The input maps report pressed inputs by name to OnInputPressed.
class ModuleMountInput : public engine::Component {
 public:
  struct ModuleSelectionInput {
    std::string input;    ///< input name, as the action map calls it
    int moduleIndex = 0;  ///< module to mount when it is pressed
  };

  std::string moduleMountID = "Module Mount";
  engine::Handle<Vehicle> vehicle;  ///< the vehicle whose mounts are driven; found above when unset
  std::string cycleForwardInput = "CycleModuleForward";
  std::string cycleBackInput = "CycleModuleBack";
  std::vector<ModuleSelectionInput> moduleSelectionInputs;

  /// The vehicle's mounts whose id is moduleMountID, in hierarchy order.
  std::vector<ModuleMount*> Mounts() const;
  void Cycle(bool forward);
  void MountModule(int moduleIndex);
  /// Dispatches one pressed input: the cycle inputs, then every selection input of that name.
  void OnInputPressed(std::string_view input);

  void OnCreate() override;
};

}  // namespace tarsk::kestrel

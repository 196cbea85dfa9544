#pragma once
#include <vector>

#include "game/vehicle_combat/input/CustomInput.h"

namespace engine {
class Scene;
}

namespace tarsk::kestrel {

/// Finds the CustomInput bindings of the loaded scenes: components in scene order (roots in
/// order, each object before its children, components in the order added), each component's
/// fields in declaration order (CustomInputOwner). Objects switched off are skipped.
class CustomInputRegistry {
 public:
  static std::vector<CustomInput*> Collect();
  static std::vector<CustomInput*> Collect(engine::Scene& scene);
  /// The groups of the bindings without repeats, in order of first appearance.
  static std::vector<std::string> Groups(const std::vector<CustomInput*>& inputs);
};

}  // namespace tarsk::kestrel

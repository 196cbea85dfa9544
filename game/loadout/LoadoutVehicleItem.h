#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ObjectTemplates.h"

namespace tarsk::kestrel {

// A combat vehicle the loadout menu offers: its template, how the menu shows it and the
// modules it comes with (one template per module mount, in mount order; empty: nothing).
struct LoadoutVehicleItem {
  engine::TemplateRef vehicleTemplate;
  bool overrideVehicleLabel = false;
  std::string overrideLabel;
  std::string description;
  std::vector<std::string> sprites;
  std::vector<engine::TemplateRef> defaultLoadout;
  bool locked = false;
  engine::Vector3 moduleMountViewAlignmentOffset{0.0f};  ///< where the menu camera looks at a mount
};

}  // namespace tarsk::kestrel

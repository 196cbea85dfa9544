#pragma once
#include <string>
#include <vector>

#include "engine/scene/ObjectTemplates.h"

namespace tarsk::kestrel {

// A module the loadout menu offers: its template and how the menu shows it.
struct LoadoutModuleItem {
  engine::TemplateRef moduleTemplate;  ///< builds an object with a Module
  bool overrideModuleLabel = false;
  std::string overrideLabel;
  std::string description;
  std::vector<std::string> sprites;
};

}  // namespace tarsk::kestrel

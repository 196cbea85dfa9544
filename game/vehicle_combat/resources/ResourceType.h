#pragma once
#include <string>

namespace tarsk::resource_system {

// A consumable or regenerating quantity (ammunition, heat, boost energy). A data record compared
// by identity: two containers hold the same resource only when they point at the same record.
struct ResourceType {
  std::string shortName;
  std::string longName;
  std::string icon;  ///< sprite name

  const std::string& ShortName() const { return shortName; }
  const std::string& LongName() const { return longName; }
  const std::string& Icon() const { return icon; }
};

}  // namespace tarsk::resource_system

#pragma once
#include <string>

namespace sdk {

// What the ads SDK's initialisation reports.
struct InitStatus {
  bool ready = true;
  std::string description;
};

}  // namespace sdk

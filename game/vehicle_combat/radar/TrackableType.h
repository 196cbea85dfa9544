#pragma once
#include <string>

namespace tarsk::kestrel::radar {

// A kind of target (mech, turret, building, missile); a data record compared by identity.
struct TrackableType {
  std::string Label;
};

}  // namespace tarsk::kestrel::radar

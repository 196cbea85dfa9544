#pragma once
#include <string>

namespace tarsk::kestrel::radar {

// A named value attached to a trackable: a text (a label) or the name of an object template
// (the hologram that shows it on the HUD).
struct LinkableVariable {
  std::string name;
  std::string value;
};

}  // namespace tarsk::kestrel::radar

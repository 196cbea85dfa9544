/*
 * Tests whether a binding's ';' separated group list holds a name, comparing whole pieces without
 * copying the text.
 */
#include "kits/input_actions/InputBinding.h"

namespace kits {

bool InputBinding::InGroup(std::string_view group) const {
  std::string_view rest = groups;
  while (!rest.empty()) {
    std::size_t cut = rest.find(';');
    if (rest.substr(0, cut) == group) return true;
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  return false;
}

}  // namespace kits

#pragma once
#include <cstdint>
#include <string>
#include <variant>

namespace engine {

/// One stored value: a 32-bit integer, a 32-bit float or a string. The alternative's index is
/// the type code written beside it (0 int, 1 float, 2 string).
using StoreValue = std::variant<std::int32_t, float, std::string>;

}  // namespace engine

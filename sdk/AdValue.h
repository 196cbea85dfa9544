#pragma once
#include <cstdint>
#include <string>

namespace sdk {

// Revenue of one paid event, as the SDK reports it.
struct AdValue {
  std::int64_t valueMicros = 0;  ///< revenue in millionths of the currency unit
  std::string currencyCode;
};

}  // namespace sdk

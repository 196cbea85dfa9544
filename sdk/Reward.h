#pragma once
#include <string>

namespace sdk {

// What a rewarded ad grants when watched to the end.
struct Reward {
  std::string type = "reward";
  double amount = 1.0;
};

}  // namespace sdk

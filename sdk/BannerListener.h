#pragma once
#include <functional>

#include "sdk/AdError.h"
#include "sdk/AdValue.h"

namespace sdk {

// Events of one banner view. Every one of them is called on the SDK's callback thread.
struct BannerListener {
  std::function<void()> loaded;
  std::function<void(const AdError&)> loadFailed;
  std::function<void(const AdValue&)> paid;
};

}  // namespace sdk

#pragma once
#include <functional>

#include "sdk/AdError.h"
#include "sdk/AdValue.h"

namespace sdk {

// Events of one full-screen ad. Every one of them is called on the SDK's callback thread.
struct FullScreenAdListener {
  std::function<void(const AdValue&)> paid;
  std::function<void()> impressionRecorded;
  std::function<void()> clicked;
  std::function<void()> opened;
  std::function<void()> closed;
  std::function<void(const AdError&)> failedToOpen;
};

}  // namespace sdk

#pragma once
#include <string>

#include "engine/device/Device.h"
#include "game/services/DevicePort.h"

namespace app {

// The ad and analytics services' view of the device.
class DeviceServicePort final : public game::DevicePort {
 public:
  explicit DeviceServicePort(engine::Device& device) : device_(device) {}
  bool IsNetworkReachable() const override { return device_.IsNetworkReachable(); }
  bool OpenUrl(const std::string& url) override { return device_.OpenUrl(url); }

 private:
  engine::Device& device_;
};

}  // namespace app

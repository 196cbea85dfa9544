#pragma once
#include <string>

namespace game {

// What the ad and analytics services need of the device: reachability and the URL opener
// (which allows https to listed hosts only and never goes through a shell). Registered as a
// runtime service by the app; the services treat a missing one as "no network".
class DevicePort {
 public:
  virtual ~DevicePort() = default;
  virtual bool IsNetworkReachable() const = 0;
  // False when the URL was refused or could not be opened.
  virtual bool OpenUrl(const std::string& url) = 0;

  // The registered device, or nullptr.
  static DevicePort* Find();
};

}  // namespace game

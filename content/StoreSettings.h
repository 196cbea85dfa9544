#pragma once

namespace content {

// Where the rate-us and more-games buttons lead: the store's app-details address (the app's
// package id is appended) and the publisher's page. The hosts must be on the device's URL
// allow-list.
struct StoreSettings {
  static constexpr const char* kAppDetailsUrl = "https://store.ironfold.dev/apps/details?id=";
  static constexpr const char* kPackageId = "dev.ironfold.game";
  static constexpr const char* kPublisherUrl = "https://store.ironfold.dev/developer/ironfold";
  static constexpr const char* kHost = "store.ironfold.dev";
};

}  // namespace content

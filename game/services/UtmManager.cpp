/*
 * Looks up the link with a bounds check before anything else, so a bad index neither opens a page
 * nor sends an event.
 */
#include "game/services/UtmManager.h"

#include "engine/core/CheckFailure.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DevicePort.h"

namespace game {

void UtmManager::OpenUrl(int index) {
  const std::string& url = engine::At(utmUrl, index);
  if (DevicePort* device = DevicePort::Find()) device->OpenUrl(url);
  if (AnalyticsManager* analytics = AnalyticsManager::Instance()) {
    analytics->CustomEvent("UTM_" + std::to_string(index + 1));
  }
}

}  // namespace game

#include "app/SdkClockSystem.h"

#include "engine/scene/Runtime.h"
#include "sdk/AdsSdk.h"
#include "sdk/AppPlatformSdk.h"

namespace app {

SdkClockSystem::SdkClockSystem(std::shared_ptr<sdk::AdsSdk> ads, std::shared_ptr<sdk::AppPlatformSdk> platform)
    : ads_(std::move(ads)), platform_(std::move(platform)) {}

void SdkClockSystem::OnInput() {
  // The unscaled game clock: ads keep answering behind a paused game, as on a device.
  const double now = engine::Runtime::Current().TimeNow().realTime;
  // One after the other, so their jobs always queue in the same order.
  if (ads_) ads_->AdvanceTo(now);
  if (platform_) platform_->AdvanceTo(now);
}

}  // namespace app

/*
 * Checks that a rewarded video can start before handing the reward to the ad manager, so a false
 * result means `reward` was never passed on and the caller has to answer the player itself.
 */
#include "game/pickups/RewardedVideo.h"

#include <array>
#include <utility>

#include "engine/device/Device.h"
#include "game/services/AdManager.h"
#include "sdk/FullScreenAd.h"

namespace game {
namespace {

bool AnyRewardedLoaded(const AdManager& ads) {
  const std::array<const FullScreenSlot*, 6> slots = {&ads._rewardedHf, &ads._rewardedInterstitialHf,
                                                      &ads._rewardedMf, &ads._rewardedInterstitialMf,
                                                      &ads._rewardedLf, &ads._rewardedInterstitialLf};
  for (const FullScreenSlot* slot : slots) {
    // A filled slot is not enough, since the ad in it may refuse to show.
    if (slot->ad && slot->ad->CanShowAd()) return true;
  }
  return false;
}

}  // namespace

bool RequestRewardedVideo(AdsLocation placement, std::function<void()> reward) {
  AdManager* ads = AdManager::Instance();
  if (ads == nullptr) return false;
  const engine::Device* device = engine::Device::Find();
  // Without a device object the network counts as reachable.
  if (device != nullptr && !device->IsNetworkReachable()) return false;
  if (!AnyRewardedLoaded(*ads)) return false;
  ads->AdLocation(placement);
  ads->ShowRewarded(std::move(reward));
  return true;
}

}  // namespace game

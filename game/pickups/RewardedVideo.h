#pragma once
#include <functional>

#include "game/services/AdsLocation.h"

namespace game {

// Asks the ad manager for a rewarded video at `placement`, whose reward runs `reward` on the
// main thread. False, and nothing asked, when no video can play now: no ad manager, no
// network, or no rewarded ad loaded. The offers then say so instead of doing nothing.
bool RequestRewardedVideo(AdsLocation placement, std::function<void()> reward);

}  // namespace game

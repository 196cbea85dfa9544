#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "game/services/AdIds.h"
#include "sdk/FullScreenAdKind.h"

namespace sdk {
class FullScreenAd;
}

namespace game {

// One full-screen ad slot of the ad manager: empty, loading, or holding one loaded ad.
struct FullScreenSlot {
  sdk::FullScreenAdKind kind;
  std::string AdIds::*adUnit;             ///< which id of AdIds the slot loads
  std::shared_ptr<sdk::FullScreenAd> ad;  ///< empty, or the loaded ad
  std::uint64_t request = 0;              ///< serial of the latest load; older answers are dropped
  double retrySeconds = 0.0;              ///< wait before the next retry after a failed load; 0: none yet

  FullScreenSlot(sdk::FullScreenAdKind k, std::string AdIds::*id) : kind(k), adUnit(id) {}
};

}  // namespace game

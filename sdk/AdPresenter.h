#pragma once
#include <functional>

#include "sdk/AdCard.h"

namespace sdk {

// Puts a shown full-screen ad in front of the player. Present is called on the main thread;
// onClose may be called on any thread, once, with whether the ad ran to its end.
class AdPresenter {
 public:
  virtual ~AdPresenter() = default;
  virtual void Present(const AdCard& card, std::function<void(bool watchedToEnd)> onClose) = 0;
};

}  // namespace sdk

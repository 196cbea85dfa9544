#pragma once
#include "sdk/AdPresenter.h"

namespace sdk {

// No screen: the ad ends at once the way the settings say the viewer behaves.
class HeadlessAdPresenter final : public AdPresenter {
 public:
  void Present(const AdCard& card, std::function<void(bool watchedToEnd)> onClose) override {
    onClose(card.scriptedViewer == ViewerBehaviour::WatchesToEnd);
  }
};

}  // namespace sdk

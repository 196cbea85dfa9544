/*
 * Forwards a panel's opening and closing to the ad manager; closing does not bring the hidden
 * rectangle back.
 */
#include "game/services/BannerInverted.h"

#include "game/services/AdManager.h"

namespace game {

void BannerInverted::OnActivate() {
  AdManager* ads = AdManager::Instance();
  if (ads == nullptr) return;
  ads->ShowBanner();
  ads->HideRectBanner();
}

void BannerInverted::OnDeactivate() {
  if (AdManager* ads = AdManager::Instance()) ads->ShowBanner();
}

}  // namespace game

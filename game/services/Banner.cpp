/*
 * Forwards a panel's opening and closing to the ad manager, changing nothing when there is none;
 * the rectangle's position is passed on each opening.
 */
#include "game/services/Banner.h"

#include "game/services/AdManager.h"

namespace game {

void Banner::OnActivate() {
  AdManager* ads = AdManager::Instance();
  if (ads == nullptr) return;
  ads->ShowBanner();
  ads->ShowRectBanner(rectBannerPos);
}

void Banner::OnDeactivate() {
  AdManager* ads = AdManager::Instance();
  if (ads == nullptr) return;
  ads->ShowBanner();
  ads->HideRectBanner();
}

}  // namespace game

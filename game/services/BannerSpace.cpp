#include "game/services/BannerSpace.h"

#include "engine/input/InputState.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdManager.h"
#include "sdk/AdSize.h"

namespace game {

float BannerSpace::BannerHeight(int screenWidth) {
  if (AdManager* ads = AdManager::Instance(); ads != nullptr && ads->_smartBannerAd) {
    return static_cast<float>(ads->_smartBannerAd->adSize.height);
  }
  return static_cast<float>(sdk::AdSize::LandscapeAnchoredAdaptiveFullWidth(screenWidth).height);
}

void BannerSpace::OnActivate() { Reserve(BannerHeight(engine::InputState::Current().ScreenWidth())); }

// The window may change size, and the slot is made after the strip first shows.
void BannerSpace::OnLateFrame() { Reserve(BannerHeight(engine::InputState::Current().ScreenWidth())); }

void BannerSpace::OnDeactivate() { Reserve(0.0f); }

void BannerSpace::Reserve(float pixels) {
  if (auto* strip = Owner().GetComponent<engine::RectTransform>()) {
    strip->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    strip->SetPivot({0.5f, 1.0f});
    strip->SetSizeDelta({0.0f, pixels});
    strip->SetAnchoredPosition({0.0f, 0.0f});
  }
  for (const auto& handle : canvases) {
    if (engine::Canvas* canvas = handle.Get()) canvas->SetTopInset(pixels);
  }
}

}  // namespace game

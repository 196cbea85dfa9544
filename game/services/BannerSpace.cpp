#include "game/services/BannerSpace.h"

#include "engine/input/InputState.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/services/AdManager.h"
#include "sdk/AdSize.h"

namespace game {

namespace {
constexpr int kLookEvery = 30;  // frames between searches for the banner's slot

const TieredBannerAd* Slot() {
  AdManager* ads = AdManager::Instance();
  return ads != nullptr ? ads->_smartBannerAd.get() : nullptr;
}
}  // namespace

float BannerSpace::BannerHeight(int screenWidth) {
  if (const TieredBannerAd* slot = Slot()) return static_cast<float>(slot->adSize.height);
  return static_cast<float>(sdk::AdSize::LandscapeAnchoredAdaptiveFullWidth(screenWidth).height);
}

void BannerSpace::OnActivate() {
  framesSinceLook_ = 0;
  Update();
}

// The slot is made a moment after the strip first shows, and until then the height follows
// the window's width. Finding the manager searches the scenes, so it is looked for now and then.
void BannerSpace::OnLateFrame() {
  if (fromSlot_ || ++framesSinceLook_ < kLookEvery) return;
  framesSinceLook_ = 0;
  Update();
}

void BannerSpace::Update() {
  const TieredBannerAd* slot = Slot();
  fromSlot_ = slot != nullptr;
  Reserve(BannerHeight(engine::InputState::Current().ScreenWidth()));
}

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

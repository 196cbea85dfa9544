/*
 * Drives the card that stands in for a full-screen ad, and the drawing of banners, without a
 * window: time comes from Update, input from Click, and output is read from a draw list. The ads
 * SDK runs with zero delays and hands its shows to the card. Ad callbacks arrive later, so each
 * test waits for the SDK to go idle before it reads their results.
 */
#include "sdk/CardAdPresenter.h"

#include <gtest/gtest.h>

#include <atomic>

#include "sdk/AdsSdk.h"

namespace {

constexpr int kW = 1280, kH = 720;

engine::Vector2 CloseButtonCentre() {
  auto r = sdk::CardAdPresenter::CloseButton(kW, kH);
  // The midpoint of the button's own rectangle, so the click still lands if the layout moves.
  return (r.min + r.max) * 0.5f;
}

bool HasText(const engine::UiDrawList& list, const std::string& text) {
  for (const auto& item : list.items) {
    if (item.kind == engine::UiDrawList::Item::Kind::Text && item.text.text == text) return true;
  }
  return false;
}

TEST(CardAdPresenter, ClosingBeforeTheCountdownEndsEarnsNothingAndAfterItDoes) {
  sdk::AdsBehaviour b;
  b.callbackDelaySeconds = b.loadDelaySeconds = 0.0;
  b.adSeconds = 5.0;
  auto card = std::make_shared<sdk::CardAdPresenter>();
  sdk::AdsSdk ads(b, card);
  std::atomic<int> earned{0}, closed{0};
  // Loads and shows one rewarded ad. The listener is set before Show so that no close can be
  // missed.
  auto showOne = [&] {
    std::shared_ptr<sdk::FullScreenAd> ad;
    ads.LoadRewarded("r", {}, [&](std::shared_ptr<sdk::FullScreenAd> a, const auto&) { ad = a; });
    ads.WaitIdle();
    sdk::FullScreenAdListener l;
    l.closed = [&] { ++closed; };
    ad->SetListener(l);
    ad->Show([&](const sdk::Reward&) { ++earned; });
    return ad;
  };

  auto first = showOne();
  ASSERT_TRUE(card->IsShowing());
  card->Update(2.0);
  engine::UiDrawList list;
  card->Draw(list, kW, kH);
  // 5 s of ad less the 2 s just played leaves 3.
  EXPECT_TRUE(HasText(list, "Reward in 3 s"));
  EXPECT_TRUE(card->Click({10.0f, 400.0f}, kW, kH));  // swallowed, but not the close button
  EXPECT_TRUE(card->IsShowing());
  card->Click(CloseButtonCentre(), kW, kH);
  ads.WaitIdle();
  EXPECT_FALSE(card->IsShowing());
  EXPECT_EQ(earned.load(), 0);
  EXPECT_EQ(closed.load(), 1);

  auto second = showOne();
  card->Update(5.0);
  list.Clear();
  card->Draw(list, kW, kH);
  EXPECT_TRUE(HasText(list, "Reward earned"));
  card->Click(CloseButtonCentre(), kW, kH);
  ads.WaitIdle();
  // The counters run across both shows: the early close added only to `closed`, this one adds to
  // both.
  EXPECT_EQ(earned.load(), 1);
  EXPECT_EQ(closed.load(), 2);
  EXPECT_FALSE(card->Click(CloseButtonCentre(), kW, kH));  // nothing showing
}

TEST(CardAdPresenter, DrawsOnlyVisibleBannersWhereTheirPositionSays) {
  sdk::AdsBehaviour b;
  b.callbackDelaySeconds = b.loadDelaySeconds = 0.0;
  sdk::AdsSdk ads(b);
  auto rect = ads.CreateBanner("rect", sdk::AdSize::MediumRectangle(), 5);
  auto hidden = ads.CreateBanner("top", sdk::AdSize::LandscapeAnchoredAdaptiveFullWidth(kW), 0);
  rect->Load({});
  hidden->Load({});
  ads.WaitIdle();
  // Hidden after loading, so its absence from the list comes from Hide and not from a load still
  // under way.
  hidden->Hide();
  engine::UiDrawList list;
  sdk::CardAdPresenter::DrawBanners(ads.Banners(), list, kW, kH);
  ASSERT_EQ(list.items.size(), 2u);  // one quad and its label
  // Position 5 is the bottom right corner: a 300 x 250 banner on 1280 x 720 starts at (980, 470).
  EXPECT_EQ(list.items[0].quad.rect.min, (engine::Vector2{kW - 300.0f, kH - 250.0f}));
}

}  // namespace

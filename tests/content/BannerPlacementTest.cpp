#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/services/AdManager.h"
#include "game/services/BannerSpace.h"
#include "sdk/BannerView.h"
#include "tests/content/MenuWorld.h"
#include "tests/game/session/CityWorld.h"

namespace {

using shell_testing::MenuWorld;

game::AdManager& BannersLoaded(MenuWorld& w) {
  game::AdManager& ads = *game::AdManager::Instance();
  for (int i = 0; i < 50 && !(ads.IsBannerLoaded() && ads.IsRectBannerLoaded()); ++i) w.Settle(1);
  EXPECT_TRUE(ads.IsBannerLoaded());
  EXPECT_TRUE(ads.IsRectBannerLoaded());
  return ads;
}

float TopInsetOf(const std::string& canvas) {
  const engine::SceneObject* o = MenuWorld::Find(canvas);
  return o != nullptr ? o->GetComponent<engine::Canvas>()->TopInset() : -1.0f;
}

// The menu's screens bring the adaptive banner up once it has loaded and keep the rectangle
// off them; the quit question shows the rectangle in the corner it leaves free.
TEST(BannerPlacement, MenuScreensShowTheBannerAndTheQuitQuestionAddsTheRectangle) {
  {
    MenuWorld w;
    game::AdManager& ads = BannersLoaded(w);
    // It loaded after the main panel opened, and a banner never shows by itself.
    EXPECT_FALSE(ads.IsBannerShowing());
    w.DismissTutorial();
    w.Click("PlayButton");
    EXPECT_TRUE(ads.IsBannerShowing()) << "mode selection";
    EXPECT_FALSE(ads.IsRectBannerShowing()) << "mode selection";
    w.Click("ModeButton0");
    w.Click("SelectModeButton");
    w.Click("SelectLevelButton");
    ASSERT_TRUE(w.Shown("PlayerSelectionPanel"));
    EXPECT_TRUE(ads.IsBannerShowing()) << "garage";
    EXPECT_FALSE(ads.IsRectBannerShowing()) << "garage";
  }
  MenuWorld again;
  game::AdManager& ads2 = BannersLoaded(again);
  again.DismissTutorial();
  again.Click("ExitButton");
  EXPECT_TRUE(ads2.IsBannerShowing());
  ASSERT_TRUE(ads2.IsRectBannerShowing());
  EXPECT_EQ(ads2._rectBannerAd->mBannerAd->PositionCode(), 4);  // bottom left
  again.Click("QuitNoButton");
  EXPECT_FALSE(ads2.IsRectBannerShowing());
  EXPECT_TRUE(ads2.IsBannerShowing());
}

// Online the screens lay out below the banner's strip; offline there are no ads and no strip.
TEST(BannerPlacement, TheBannerStripIsReservedOnlyWhileAdsCanShow) {
  {
    MenuWorld w;
    BannersLoaded(w);
    w.Settle(1);
    EXPECT_TRUE(w.Shown("BannerImage"));
    EXPECT_FLOAT_EQ(TopInsetOf("MenuCanvas"), game::BannerSpace::BannerHeight(1280));
    EXPECT_GE(TopInsetOf("MenuCanvas"), 50.0f);
  }
  MenuWorld offline(nullptr, 1, false);
  offline.Settle(1);
  EXPECT_FALSE(offline.Shown("BannerImage"));
  EXPECT_FLOAT_EQ(TopInsetOf("MenuCanvas"), 0.0f);
}

// Pausing and the end of a level bring the rectangle up beside the buttons; back in play
// only the adaptive banner stays, above the HUD.
TEST(BannerPlacement, PauseAndEndPanelsOfALevelShowTheRectangle) {
  session_testing::CityWorld city({0, 0, 0, 0});
  game::AdManager& ads = BannersLoaded(city.menu);
  city.Land();
  city.menu.Click("ObjectiveOkButton");
  EXPECT_GT(TopInsetOf("GameCanvas"), 0.0f) << "the HUD leaves the banner its strip";
  city.menu.Click("PauseButton");
  EXPECT_TRUE(ads.IsBannerShowing());
  EXPECT_TRUE(ads.IsRectBannerShowing()) << "pause";
  city.menu.Click("ResumeButton");
  EXPECT_FALSE(ads.IsRectBannerShowing()) << "back in play";
  EXPECT_TRUE(ads.IsBannerShowing()) << "back in play";
  for (engine::SceneObject* panel : {city.Main().CompletedPanel.Get(), city.Main().failedPanel.Get()}) {
    panel->SetActive(true);
    EXPECT_TRUE(ads.IsRectBannerShowing()) << panel->Name();
    panel->SetActive(false);
    EXPECT_FALSE(ads.IsRectBannerShowing()) << panel->Name();
  }
}

}  // namespace

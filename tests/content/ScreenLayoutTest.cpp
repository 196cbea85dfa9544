/*
 * Walks the menu and the city through their screens at each window size and hands each one to
 * ExpectScreenFits, which measures whatever is on screen at that moment. The order of clicks
 * therefore matters: each must leave the next screen open before it is measured. A fresh world is
 * built for every size, and in the city for every mode too, so no screen inherits state from an
 * earlier pass.
 */
#include <gtest/gtest.h>

#include "tests/content/MenuWorld.h"
#include "tests/content/ScreenLayout.h"
#include "tests/game/session/CityWorld.h"

namespace {

using layout_testing::Describe;
using layout_testing::ExpectScreenFits;
using layout_testing::kWindowSizes;
using layout_testing::WindowSize;
using shell_testing::MenuWorld;

// Every screen of the menu on the way to play, and the side screens of the main panel, with
// the banners the ads show there.
TEST(ScreenLayout, EveryMenuScreenFitsLandscapeAndPortraitWindows) {
  for (const WindowSize& size : kWindowSizes) {
    // Set on both sides of the construction, so that the size holds while the world is built and
    // still holds if building it touches the input state.
    engine::InputState::Current().SetScreenSize(size.width, size.height);
    MenuWorld w;
    engine::InputState::Current().SetScreenSize(size.width, size.height);
    ExpectScreenFits("main menu with the tutorial", size);
    w.DismissTutorial();
    ExpectScreenFits("main menu", size);
    w.Click("ExitButton");
    ExpectScreenFits("quit question", size);
    w.Click("QuitNoButton");
    w.Click("ShopButton");
    ExpectScreenFits("shop", size);
    // A side screen is left by its own back button before the next one is opened from the main
    // panel.
    w.Click("ShopBackButton");
    w.Click("VCButton");
    ExpectScreenFits("video coins", size);
    w.Click("VCBackButton");
    w.Click("PlayButton");
    w.Click("ModeButton0");
    ExpectScreenFits("mode selection", size);
    w.Click("SelectModeButton");
    ExpectScreenFits("level selection", size);
    w.Click("SelectLevelButton");
    ExpectScreenFits("robot selection", size);
    w.Click("RobotSelectButton");
    ExpectScreenFits("aircraft selection", size);
    w.Click("AircraftNextButton");
    ExpectScreenFits("parachute selection", size);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(w.ctx.Errors().empty()) << w.ctx.Errors().front();
  }
  engine::InputState::Current().SetScreenSize(1280, 720);
}

// The HUD of each form, and the pause and end panels, in the city.
TEST(ScreenLayout, TheCityHudAndItsPanelsFitLandscapeAndPortraitWindows) {
  for (const WindowSize& size : kWindowSizes) {
    // Three sizes and two modes make six separate city worlds.
    for (int mode : {0, 3}) {
      engine::InputState::Current().SetScreenSize(size.width, size.height);
      session_testing::CityWorld city({mode, 0, 0, 0});
      engine::InputState::Current().SetScreenSize(size.width, size.height);
      city.Land();
      const std::string m = " (mode " + std::to_string(mode) + ")";
      ExpectScreenFits("objective" + m, size);
      city.menu.Click("ObjectiveOkButton");
      ExpectScreenFits("robot HUD" + m, size);
      // Each control keeps to the corner it belongs to, whatever the window's shape (some are
      // not shown in every mode).
      const float w = static_cast<float>(size.width), h = static_cast<float>(size.height);
      // False means the opposite side: bottom for top, right for left.
      struct Corner {
        const char* name;
        bool top, left;
      };
      for (const Corner& c : {Corner{"PauseButton", true, false}, Corner{"Minimap", true, false},
                              Corner{"CoinsParent", true, true}, Corner{"ModeNameText", true, true},
                              Corner{"ToDinoButton", false, false}, Corner{"SuperPowerButtons", false, true},
                              Corner{"RoboShootingButtons", false, true}}) {
        const auto r = engine::UiLayout::ScreenRect(*MenuWorld::Find(c.name), size.width, size.height);
        if (!r) continue;
        const std::string where = Describe(size) + m + ": " + c.name;
        // The near edge of each box, as a fraction of the window.
        const float vertical = c.top ? r->max.y / h : 1.0f - r->min.y / h;
        // Measured at the edge facing the middle of the window. At 1280 wide, a left box ending at
        // x = 320 gives 0.25, and a right box starting at x = 960 gives 1 - 0.75 = 0.25 as well;
        // both pass the limit of 0.5.
        const float horizontal = c.left ? r->max.x / w : 1.0f - r->min.x / w;
        EXPECT_LT(vertical, 0.4f) << where << (c.top ? " at the top" : " at the bottom");
        EXPECT_LT(horizontal, 0.5f) << where << (c.left ? " on the left" : " on the right");
      }
      game::MainManager& main = city.Main();
      // Shows one form's canvas by itself, without transforming the player. The other canvases go
      // off first, since their controls would otherwise be measured together with this one's.
      const auto only = [&](engine::SceneObject* canvas, const std::string& name) {
        main.DisableCanvases();
        main.robotCanvas->SetActive(name == "dragon");  // the dragon keeps the bar of the robot canvas
        if (name == "dragon") main.robotControls->SetActive(false);
        canvas->SetActive(true);
        ExpectScreenFits(name + " HUD" + m, size);
        canvas->SetActive(false);
      };
      only(main.carCanvas.Get(), "car");
      only(main.dragonCanvas.Get(), "dragon");
      only(main.DinoCanvas.Get(), "dino");
      // The calls above switched off the robot canvas and, for the dragon, its controls, so both
      // come back before the pause panel is opened by its button.
      main.EnableRobotCanvas();
      main.robotControls->SetActive(true);
      city.menu.Click("PauseButton");
      ExpectScreenFits("pause" + m, size);
      city.menu.Click("ResumeButton");
      // The end panels are switched on directly, without winning or losing a level, and each is
      // hidden again before the next is measured.
      for (engine::SceneObject* panel : {main.CompletedPanel.Get(), main.failedPanel.Get()}) {
        panel->SetActive(true);
        city.Frames(2);
        ExpectScreenFits(panel->Name() + m, size);
        panel->SetActive(false);
      }
    }
  }
  engine::InputState::Current().SetScreenSize(1280, 720);
}

}  // namespace

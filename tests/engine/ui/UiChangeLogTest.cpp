/*
 * Checks the lines that the change log writes as panels show and hide and texts change. Each test
 * builds a small canvas, changes it between frames, and steps the context, since the log compares
 * and reports per frame. LastLines holds the lines of the latest frame alone, so it must be read
 * before stepping again.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiChangeLog.h"
#include "engine/ui/UiPanel.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/TestContext.h"

using namespace engine;
using namespace ui_test;

namespace {

TEST(UiChangeLog, ReportsPanelsShownHiddenAndTextsThatChange) {
  testing_support::TestContext ctx;
  UiChangeLog& log = UiChangeLog::Install(ctx.runtime());
  // A second Install on the same runtime must hand back the same object, hence the comparison by
  // address.
  EXPECT_EQ(&UiChangeLog::Install(ctx.runtime()), &log);
  SceneObject* shop = nullptr;
  Text* coins = nullptr;
  ctx.LoadScene([&](Scene& s) {
    SceneObject& canvas = MakeCanvas(s, "Canvas");
    SceneObject& menu = s.CreateObject("MainMenu", &canvas.GetTransform());
    menu.AddComponent<UiPanel>();
    coins = &s.CreateObject("CoinsText", &menu.GetTransform()).AddComponent<Text>("0");
    shop = &s.CreateObject("ShopPanel", &canvas.GetTransform());
    shop->AddComponent<UiPanel>();
    // Hidden before the first frame, so the shop is missing from the first report and its later
    // switch-on counts as a change.
    shop->SetActive(false);
  });
  ctx.StepFrames(1);
  EXPECT_EQ(log.LastLines(), (std::vector<std::string>{"[ui] shown: Canvas", "[ui] shown: MainMenu",
                                                       "[ui] text MainMenu/CoinsText: \"0\""}));
  ctx.StepFrames(1);
  EXPECT_TRUE(log.LastLines().empty());

  coins->SetText("500");
  shop->SetActive(true);
  ctx.StepFrames(1);
  // The text line comes first because MainMenu was created before ShopPanel under the canvas, not
  // because SetText ran first.
  EXPECT_EQ(log.LastLines(),
            (std::vector<std::string>{"[ui] text MainMenu/CoinsText: \"500\"", "[ui] shown: ShopPanel"}));
  EXPECT_TRUE(ctx.Logged("[ui] shown: ShopPanel"));

  // A text changed while hidden is reported when it shows again; an unchanged one is not.
  coins->Owner().GetTransform().Parent()->Owner().SetActive(false);
  coins->SetText("700");
  ctx.StepFrames(1);
  // The new text earns no line in this frame: only the hiding of its panel is reported, and "700"
  // waits until the menu shows.
  EXPECT_EQ(log.LastLines(), std::vector<std::string>{"[ui] hidden: MainMenu"});
  coins->Owner().GetTransform().Parent()->Owner().SetActive(true);
  ctx.StepFrames(1);
  EXPECT_EQ(log.LastLines(),
            (std::vector<std::string>{"[ui] shown: MainMenu", "[ui] text MainMenu/CoinsText: \"700\""}));

  Destroy(shop);
  ctx.StepFrames(2);
  // Two frames have run, so the line may already be gone from LastLines; the context's own log is
  // searched instead.
  EXPECT_TRUE(ctx.Logged("[ui] hidden: ShopPanel"));
}

// The log reads the registries (in switch-on order) but writes its lines in hierarchy order.
TEST(UiChangeLog, LinesComeInHierarchyOrderWhateverOrderThingsWereSwitchedOn) {
  testing_support::TestContext ctx;
  UiChangeLog& log = UiChangeLog::Install(ctx.runtime());
  std::vector<SceneObject*> panels;
  ctx.LoadScene([&](Scene& s) {
    SceneObject& canvas = MakeCanvas(s, "Canvas");
    for (const char* name : {"First", "Second", "Third"}) {
      SceneObject& p = s.CreateObject(name, &canvas.GetTransform());
      p.AddComponent<UiPanel>();
      s.CreateObject(std::string(name) + "Text", &p.GetTransform()).AddComponent<Text>(name);
      p.SetActive(false);
      panels.push_back(&p);
    }
  });
  ctx.StepFrames(1);
  EXPECT_EQ(log.LastLines(), std::vector<std::string>{"[ui] shown: Canvas"});
  // Third is switched on before First, the reverse of their creation order, so lines in switch-on
  // order would fail the comparison below.
  panels[2]->SetActive(true);
  panels[0]->SetActive(true);
  ctx.StepFrames(1);
  EXPECT_EQ(log.LastLines(), (std::vector<std::string>{"[ui] shown: First", "[ui] text First/FirstText: \"First\"",
                                                       "[ui] shown: Third", "[ui] text Third/ThirdText: \"Third\""}));
  panels[2]->SetActive(false);
  panels[1]->SetActive(true);
  panels[0]->SetActive(false);
  ctx.StepFrames(1);
  // Hidden and shown lines are mixed by place in the hierarchy rather than grouped by kind, and
  // the texts of hidden panels get no line of their own.
  EXPECT_EQ(log.LastLines(), (std::vector<std::string>{"[ui] hidden: First", "[ui] shown: Second",
                                                       "[ui] text Second/SecondText: \"Second\"", "[ui] hidden: Third"}));
}

}  // namespace

/*
 * Checks UI geometry from layout to draw list: a RectTransform resolves to a rectangle inside its
 * parent, the canvas scales it, and PaintUi writes the result as quads and texts in screen pixels.
 * Layout y grows upwards but draw list y grows downwards, so the expected numbers are flipped
 * vertically. The painting tests pick items by index, which makes the back-to-front order part of
 * what they check. Text fitting, slider values and plain rectangle sums are tested without
 * painting.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/PaintUi.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFillShape.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/Canvas.h"
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/TestContext.h"

using namespace engine;
using namespace ui_test;

namespace {

// On each axis the anchors mark a span of the parent, `size` is added to that span, and the pivot
// point of the result sits at the anchor plus `position`. Stretched with insets: the parent is 400
// wide from x 100, so the width is 400 - 20 = 380, centred as 110 to 490.
struct RectCase {
  const char* what;
  Vector2 anchorMin, anchorMax, pivot, size, position;
  Vector2 parentMin, parentMax;
  Vector2 wantMin, wantMax;
};

TEST(RectTransformLayout, AnchorsPivotSizeAndPosition) {
  testing_support::TestContext ctx;
  // Top-right anchor worked through: the anchor is at (400,200), so the rectangle's own top-right
  // corner lands at (395,195), and taking off the size of 100 x 50 gives (295,145).
  const RectCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}, {0, 0}, {400, 200}, {150, 75}, {250, 125}},
      {"corner pivot, offset", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {0, 0}, {400, 200}, {10, 20}, {110, 70}},
      {"top-right anchor", {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-5, -5}, {0, 0}, {400, 200}, {295, 145}, {395, 195}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -20}, {0, 0}, {100, 100}, {500, 300}, {110, 110}, {490, 290}},
      {"horizontal stretch", {0, 1}, {1, 1}, {0.5f, 1}, {0, 40}, {0, 0}, {0, 0}, {400, 200}, {0, 160}, {400, 200}},
  };
  SceneObject& o = ctx.runtime().Scenes().Active().CreateObject("rect");
  auto& rt = o.AddComponent<RectTransform>();
  // One RectTransform serves all cases, so each must set anchors, pivot, size and position, or the
  // values of the case before would leak in.
  for (const RectCase& c : cases) {
    rt.SetAnchors(c.anchorMin, c.anchorMax);
    rt.SetPivot(c.pivot);
    rt.SetSizeDelta(c.size);
    rt.SetAnchoredPosition(c.position);
    const auto r = rt.RectIn({c.parentMin, c.parentMax});
    EXPECT_EQ(r.min, c.wantMin) << c.what;
    EXPECT_EQ(r.max, c.wantMax) << c.what;
  }
  rt.SetAnchors({0, 0}, {1, 1});
  // Offsets are measured from the anchored corners, so a negative maximum lies inside the parent.
  // The pivot is still (0.5, 1) from the last case, and the values must read back unchanged with
  // it.
  rt.SetOffsets({10, 20}, {-30, -40});
  EXPECT_EQ(rt.OffsetMin(), Vector2(10, 20));
  EXPECT_EQ(rt.OffsetMax(), Vector2(-30, -40));
}

// A panel with one title inside it. Painted, they give item 0, the panel's quad, and item 1, the
// title's text; the tests rely on these positions.
class UiPaint : public ::testing::Test {
 protected:
  testing_support::TestContext ctx;
  SceneObject* canvas = nullptr;
  SceneObject* panel = nullptr;

  void SetUp() override {
    ctx.LoadScene([this](Scene& s) {
      canvas = &MakeCanvas(s, "Canvas");
      panel = &s.CreateObject("Panel", &canvas->GetTransform());
      auto& rt = panel->AddComponent<RectTransform>();  // 400 x 200 in the middle of 1280 x 720
      // Only the size is set, so the panel stays centred: (1280 - 400) / 2 = 440 from the left and
      // (720 - 200) / 2 = 260 from the top.
      rt.SetSizeDelta({400, 200});
      panel->AddComponent<Image>(Vector4(0.2f, 0.2f, 0.2f, 1.0f));
      SceneObject& title = s.CreateObject("Title", &panel->GetTransform());
      // Anchored to the panel's lower left corner, so y 150 to 200 is the top quarter of the
      // panel.
      Place(title, 0, 150, 400, 50).SetAnchors({0, 0}, {0, 0});
      title.AddComponent<Text>("Hello", 20.0f);
    });
  }

  // Paints into a new list on each call without stepping a frame, so a change to the scene shows
  // in the very next call.
  UiDrawList Painted(int w = 1280, int h = 720) {
    UiDrawList list;
    PaintUi(ctx.runtime().Scenes().Active(), w, h, list);
    return list;
  }
};

TEST_F(UiPaint, PaintsBackToFrontInScreenPixels) {
  UiDrawList list = Painted();
  ASSERT_EQ(list.items.size(), 2u);
  ASSERT_EQ(list.items[0].kind, UiDrawList::Item::Kind::Quad);
  EXPECT_EQ(list.items[0].quad.rect.min, Vector2(440, 260));
  EXPECT_EQ(list.items[0].quad.rect.max, Vector2(840, 460));
  ASSERT_EQ(list.items[1].kind, UiDrawList::Item::Kind::Text);
  EXPECT_EQ(list.items[1].text.text, "Hello");
  // The title sits at the top of the panel: screen y grows downwards.
  EXPECT_EQ(list.items[1].text.rect.min, Vector2(440, 260));
  EXPECT_EQ(list.items[1].text.rect.max, Vector2(840, 310));
}

TEST_F(UiPaint, ScaleShrinksElementAndChildrenAboutThePivot) {
  panel->GetTransform().SetLocalScale(Vector3(0.5f));
  UiDrawList list = Painted();
  ASSERT_EQ(list.items.size(), 2u);
  // Half of 400 x 200 around the centre (640,360) is 200 x 100, from (540,310) to (740,410). The
  // title and its font size shrink along with the panel.
  EXPECT_EQ(list.items[0].quad.rect.min, Vector2(540, 310));
  EXPECT_EQ(list.items[0].quad.rect.max, Vector2(740, 410));
  EXPECT_EQ(list.items[1].text.rect.min, Vector2(540, 310));
  EXPECT_FLOAT_EQ(list.items[1].text.size, 10.0f);
  panel->GetTransform().SetLocalScale(Vector3(0.0f));
  // At scale 0 the quad is still in the list, shrunk to a single point.
  EXPECT_EQ(Painted().items[0].quad.rect.min, Painted().items[0].quad.rect.max);
}

TEST_F(UiPaint, HiddenObjectsDisabledComponentsAndDisabledCanvasesAreNotPainted) {
  // Switching off the text component takes away just its own item; switching off the canvas or the
  // panel object takes everything below it too.
  panel->GetComponentInChildren<Text>()->SetEnabled(false);
  EXPECT_EQ(Painted().items.size(), 1u);
  canvas->GetComponent<Canvas>()->SetEnabled(false);
  EXPECT_TRUE(Painted().items.empty());
  canvas->GetComponent<Canvas>()->SetEnabled(true);
  panel->SetActive(false);
  EXPECT_TRUE(Painted().items.empty());
  panel->SetActive(true);
  canvas->GetComponent<Canvas>()->SetMode(Canvas::RenderMode::WorldSpace);
  EXPECT_TRUE(Painted().items.empty());  // a card in the world, and no camera here to see it
}

TEST_F(UiPaint, ReferenceResolutionScalesToTheScreen) {
  canvas->GetComponent<Canvas>()->SetReferenceResolution({640, 360});
  UiDrawList list = Painted();
  // 2x: the 400 x 200 panel becomes 800 x 400 in the middle of the screen.
  EXPECT_EQ(list.items[0].quad.rect.min, Vector2(240, 160));
  EXPECT_EQ(list.items[0].quad.rect.max, Vector2(1040, 560));
  EXPECT_FLOAT_EQ(list.items[1].text.size, 40.0f);
}

// Scale-to-fit: the shorter side in landscape, the width in portrait; a top inset leaves a strip
// free and the layout fits the rest.
TEST_F(UiPaint, ScaleToFitKeepsTheWholeLayoutOnScreenBelowTheTopInset) {
  Canvas& c = *canvas->GetComponent<Canvas>();
  c.SetScaleToFit({1280, 720});
  struct Case {
    int w, h;
    float inset, scale;
  };
  // The scale is the smaller of w / 1280 and (h - inset) / 720. For 2400 x 1080 that is min(1.875,
  // 1.5) = 1.5, for 720 x 1280 min(0.5625, 1.78) = 0.5625.
  for (const Case k : {Case{1280, 720, 0, 1.0f}, Case{1920, 1080, 0, 1.5f}, Case{2400, 1080, 0, 1.5f},
                       Case{720, 1280, 0, 0.5625f}, Case{1280, 720, 80, 640.0f / 720.0f}}) {
    c.SetTopInset(k.inset);
    EXPECT_FLOAT_EQ(c.ScaleFactor(k.w, k.h), k.scale) << k.w << "x" << k.h << " inset " << k.inset;
    // The canvas size in layout units may exceed the reference but not fall below it: 2400 / 1.5 =
    // 1600 wide. The small margin allows for rounding.
    const Vector2 size = c.Size(k.w, k.h);
    EXPECT_GE(size.x, 1280.0f - 0.01f);
    EXPECT_GE(size.y, 720.0f - 0.01f);
    // The panel stays in the middle of what is left below the strip.
    const UiDrawList::Rect r = Painted(k.w, k.h).items[0].quad.rect;
    // With an inset of 80 on a height of 720 the middle is 80 + 640 / 2 = 400, not 360.
    EXPECT_FLOAT_EQ((r.min.y + r.max.y) * 0.5f, k.inset + (static_cast<float>(k.h) - k.inset) * 0.5f);
  }
}

TEST(TextFit, LongLabelsShrinkToTheirBoxAndShortOnesKeepTheirSize) {
  testing_support::TestContext ctx;
  SceneObject& o = ctx.runtime().Scenes().Active().CreateObject("label");
  Text& t = o.AddComponent<Text>("Truck <> Robot", 24.0f);
  const UiDrawList::Rect box{{0, 0}, {164, 56}};
  const float fitted = t.FittedSize(box, 1.0f);
  EXPECT_LT(fitted, 24.0f);
  // Shrunk just enough for the font's own widths.
  EXPECT_NEAR(UiFont::Shared().Width("Truck <> Robot", fitted), 164.0f, 0.01f);
  t.SetText("Car");
  // Fitting only shrinks: a short text is not blown up to fill the box.
  EXPECT_FLOAT_EQ(t.FittedSize(box, 1.0f), 24.0f);
  EXPECT_FLOAT_EQ(t.FittedSize(box, 2.0f), 48.0f);  // the canvas scale still applies
  t.SetText("one\ntwo\nthree");  // three lines in a box 56 high
  // Here the height is the limit: each line takes one font size, so three lines get 56 / 3, about
  // 18.7, instead of 24.
  EXPECT_FLOAT_EQ(t.FittedSize(box, 1.0f), 56.0f / 3.0f);
}

TEST_F(UiPaint, FilledImagesAndSlidersShowTheirFraction) {
  Image& img = *panel->GetComponent<Image>();
  struct Case {
    float set, want;
  };
  // Amounts are clamped to 0..1 and NaN counts as 0. The last case leaves 0.25 set, and the fill
  // checks below depend on it.
  for (Case c : {Case{-1.0f, 0.0f}, Case{2.0f, 1.0f}, Case{std::nanf(""), 0.0f}, Case{0.25f, 0.25f}}) {
    img.SetFillAmount(c.set);
    EXPECT_EQ(img.FillAmount(), c.want) << c.set;
  }
  img.SetType(Image::Type::Filled);
  // The quad keeps the whole rectangle and says how it fills; the shape is the filled part.
  auto filled = [&] {
    const UiDrawList::Quad q = Painted().items[0].quad;
    EXPECT_EQ(q.rect.min, Vector2(440, 260));
    EXPECT_EQ(q.rect.max, Vector2(840, 460));
    // If there is no rectangle, an empty one is returned, so the checks below fail on their
    // numbers instead of reading an empty optional.
    return UiFillShape::Of(q).rect.value_or(UiDrawList::Rect{});
  };
  EXPECT_EQ(filled().max.x, 540.0f);  // a quarter of 400 from the left
  img.SetFillOrigin(1);
  // Origin 1 fills from the right edge: 840 - 100 = 740.
  EXPECT_EQ(filled().min.x, 740.0f);
  img.SetFillMethod(Image::FillMethod::Vertical);
  img.SetFillOrigin(0);
  EXPECT_EQ(filled().min.y, 410.0f);  // a quarter of 200 from the bottom

  // The title is 400 wide, and a value of 1 in the range 0 to 4 fills a quarter of it: 100.
  panel->GetComponentInChildren<Text>()->Owner().AddComponent<Slider>(0.0f, 4.0f, 1.0f);
  UiDrawList list = Painted();
  ASSERT_EQ(list.items.size(), 4u);  // image, text, then the slider on the same object: back, fill
  EXPECT_EQ(list.items[3].quad.rect.max.x - list.items[3].quad.rect.min.x, 100.0f);
}

// Unlike Painted, this reads the list that UiSystem itself keeps, so a change shows only after
// another frame has been stepped.
TEST_F(UiPaint, SystemKeepsTheDrawListOfTheLastPresent) {
  ctx.StepFrames(1);
  EXPECT_EQ(UiSystem::Current().DrawList().items.size(), 2u);
  panel->SetActive(false);
  ctx.StepFrames(1);
  EXPECT_TRUE(UiSystem::Current().DrawList().items.empty());
}

TEST(SliderValue, ClampsAndNotifiesRealChangesOnly) {
  testing_support::TestContext ctx;
  auto& slider = ctx.runtime().Scenes().Active().CreateObject("s").AddComponent<Slider>();
  std::vector<float> heard;
  slider.OnValueChanged().Subscribe([&](float v) { heard.push_back(v); });
  slider.SetValue(0.5f);
  slider.SetValue(0.5f);
  // The default range is 0 to 1, so 7 is heard as 1 and the -2 after it as 0.
  slider.SetValue(7.0f);
  slider.SetValue(-2.0f);
  // Changes the value silently, so 0.75 is missing from the list.
  slider.SetValueWithoutNotify(0.75f);
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f, 0.0f}));
  // The silent 0.75 is above the new maximum, so lowering the limit really changes the value and
  // listeners hear 0.5.
  slider.SetMaxValue(0.5f);  // re-clamps, and says so
  EXPECT_EQ(slider.Value(), 0.5f);
  EXPECT_EQ(heard.back(), 0.5f);
  slider.SetMaxValue(10.0f);
  slider.SetWholeNumbers(true);
  slider.SetValue(3.4f);
  EXPECT_EQ(slider.Value(), 3.0f);
  // NaN is ignored and the old value stays, unlike the image fill amount, which turns it into 0.
  slider.SetValue(std::nanf(""));
  EXPECT_EQ(slider.Value(), 3.0f);
}

}  // namespace

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFont.h"
#include "engine/ui/UiFontAtlas.h"

namespace {

using engine::UiDrawList;
using engine::UiFont;
using engine::UiFontAtlas;

UiDrawList::Text TextIn(const std::string& s, float size, const UiDrawList::Rect& box,
                        UiDrawList::Align align = UiDrawList::Align::Center) {
  UiDrawList::Text t;
  t.text = s;
  t.size = size;
  t.rect = box;
  t.align = align;
  return t;
}

TEST(UiFont, MeasuresTheTrueTypeFontsOwnWidths) {
  const UiFont& font = UiFont::Shared();
  ASSERT_TRUE(font.IsTrueType()) << font.File() << " is missing (fonts-dejavu-core)";
  // Proportional: narrow and wide letters differ; widths grow with the size.
  EXPECT_LT(font.Width("iiii", 24.0f), font.Width("WWWW", 24.0f) * 0.5f);
  EXPECT_FLOAT_EQ(font.Width("Coins", 48.0f), 2.0f * font.Width("Coins", 24.0f));
  // The widest line counts; an accented letter is one glyph, not its two bytes.
  EXPECT_FLOAT_EQ(font.Width("ab\nabcd\nabc", 20.0f), font.Width("abcd", 20.0f));
  EXPECT_NEAR(font.Width("caf\xC3\xA9", 20.0f), font.Width("cafe", 20.0f), 0.5f);
  // What the atlas does not bake is drawn as '?', and measured so.
  EXPECT_FLOAT_EQ(font.Width("\xE4\xB8\xAD", 20.0f), font.Width("?", 20.0f));
  EXPECT_FLOAT_EQ(font.Width("\xFF", 20.0f), font.Width("?", 20.0f));  // a broken sequence
}

TEST(UiFont, AMissingFileFallsBackToTheBuiltInFontWithOneLogLine) {
  std::vector<std::string> lines;
  auto previous = engine::Log::SetSink([&](engine::LogLevel, std::string_view text) { lines.emplace_back(text); });
  const UiFont font(UiFont::Settings{"no/such/font.ttf"});
  engine::Log::SetSink(previous);
  EXPECT_FALSE(font.IsTrueType());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no/such/font.ttf"), std::string::npos);
  // The built-in font is monospaced.
  EXPECT_FLOAT_EQ(font.Width("iiii", 13.0f), 4.0f * 13.0f * UiDrawList::kGlyphAdvance);
  // It still bakes, so the window still shows text.
  UiFontAtlas atlas(font);
  atlas.Require({16.0f});
  std::vector<UiFontAtlas::Quad> fills;
  atlas.Layout(TextIn("OK", 16.0f, {{0, 0}, {100, 30}}), fills, nullptr);
  EXPECT_EQ(fills.size(), 2u);
}

TEST(UiFontAtlas, StepsCoverEverySizeFromJustAbove) {
  for (float px : {5.0f, 6.0f, 13.2f, 18.0f, 24.0f, 24.5f, 31.0f, 47.9f, 53.0f, 90.0f, 200.0f}) {
    const float step = UiFontAtlas::StepFor(px);
    EXPECT_GE(step, std::min(px, 160.0f) - 0.02f) << px;
    if (px >= 6.0f && px <= 160.0f) {
      EXPECT_LE(step, px * 1.09f + 1.0f) << px;
    }
  }
  EXPECT_EQ(UiFontAtlas::StepFor(18.0f), 18.0f);
  EXPECT_EQ(UiFontAtlas::StepFor(18.004f), 18.0f);  // a fitted size's rounding stays on its step
}

// What the headless layout fits into a box, the window draws inside it: the atlas's glyph
// quads at the fitted size stay in the box, at the sizes the three window shapes use.
TEST(UiFontAtlas, FittedTextIsDrawnInsideItsBox) {
  struct Case {
    std::string text;
    float scale;
    float size = 0.0f;
    UiDrawList::Rect box{};
  };
  std::vector<Case> cases;
  for (const std::string s : {"Truck <> Robot", "Level completed!", "1234567", "Tap and hold to fly", "WWWWWW"}) {
    for (float scale : {0.56f, 1.0f, 1.5f}) cases.push_back({s, scale});
  }
  std::vector<float> steps;
  for (Case& c : cases) {
    c.box = {{10.0f, 10.0f}, {10.0f + 164.0f * c.scale, 10.0f + 56.0f * c.scale}};
    c.size = engine::Text(c.text, 30.0f).FittedSize(c.box, c.scale);
    steps.push_back(UiFontAtlas::StepFor(c.size));
  }
  UiFontAtlas atlas(UiFont::Shared());
  atlas.Require(steps);
  for (const Case& c : cases) {
    for (auto align : {UiDrawList::Align::Left, UiDrawList::Align::Center, UiDrawList::Align::Right}) {
      std::vector<UiFontAtlas::Quad> fills;
      atlas.Layout(TextIn(c.text, c.size, c.box, align), fills, nullptr);
      ASSERT_FALSE(fills.empty()) << c.text;
      for (const auto& q : fills) {
        EXPECT_GE(q.min.x, c.box.min.x - 1.0f) << c.text << " at " << c.size;
        EXPECT_LE(q.max.x, c.box.max.x + 1.0f) << c.text << " at " << c.size;
        EXPECT_GE(q.min.y, c.box.min.y - 1.0f) << c.text << " at " << c.size;
        EXPECT_LE(q.max.y, c.box.max.y + 1.0f) << c.text << " at " << c.size;
      }
    }
  }
}

TEST(UiFontAtlas, RebakesOnlyForNewSizesAndKeepsTheOldOnes) {
  UiFontAtlas atlas(UiFont::Shared());
  EXPECT_TRUE(atlas.Require({24.0f}));
  EXPECT_FALSE(atlas.Require({24.0f}));
  EXPECT_TRUE(atlas.Require({36.0f}));
  EXPECT_TRUE(atlas.Has(24.0f));
  EXPECT_TRUE(atlas.Has(36.0f));
  // A full atlas rebaked for a new size keeps the sizes on screen with it.
  UiFontAtlas full(UiFont::Shared());
  std::vector<float> many;
  for (int i = 0; i < 24; ++i) many.push_back(6.0f + static_cast<float>(i));
  full.Require(many);
  EXPECT_TRUE(full.Update({10.0f, 20.0f, 100.0f}));
  EXPECT_TRUE(full.Has(10.0f) && full.Has(20.0f) && full.Has(100.0f));
  // After the rebake the glyphs still come out whole: same count, same places.
  std::vector<UiFontAtlas::Quad> before, after;
  UiFontAtlas fresh(UiFont::Shared());
  fresh.Require({24.0f});
  fresh.Layout(TextIn("Gems 25", 24.0f, {{0, 0}, {200, 40}}), before, nullptr);
  atlas.Layout(TextIn("Gems 25", 24.0f, {{0, 0}, {200, 40}}), after, nullptr);
  ASSERT_EQ(before.size(), after.size());
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_FLOAT_EQ(before[i].min.x, after[i].min.x);
    EXPECT_FLOAT_EQ(before[i].max.y, after[i].max.y);
  }
}

// A panel popping in grows its texts every frame for a quarter second: the atlas stands in
// the nearest baked size while they move and bakes the sizes they settle at, instead of
// rebaking every frame; a size with nothing baked near it is baked at once.
TEST(UiFontAtlas, GrowingTextsCostARebakeOrTwoNotOneAFrame) {
  UiFontAtlas atlas(UiFont::Shared());
  const std::vector<float> base = {22.0f, 30.0f, 48.0f};
  auto stepsAt = [&](float scale) {
    std::vector<float> steps;
    for (float b : base) steps.push_back(UiFontAtlas::StepFor(b * scale));
    return steps;
  };
  EXPECT_TRUE(atlas.Update(stepsAt(0.8f))) << "nothing baked near: at once";
  int rebakes = 0;
  for (int frame = 1; frame <= 15; ++frame) {  // 0.8 overshooting to 1.05, then 1.0
    const float t = static_cast<float>(frame) / 15.0f;
    rebakes += atlas.Update(stepsAt(0.8f + 0.25f * t - 0.05f * t * t)) ? 1 : 0;
    std::vector<UiFontAtlas::Quad> fills;
    atlas.Layout(TextIn("Reward", 30.0f * (0.8f + 0.2f * t), {{0, 0}, {300, 60}}), fills, nullptr);
    EXPECT_EQ(fills.size(), 6u) << "drawn from a neighbour meanwhile, frame " << frame;
  }
  for (int frame = 0; frame < 12; ++frame) rebakes += atlas.Update(stepsAt(1.0f)) ? 1 : 0;
  EXPECT_LE(rebakes, 2);
  for (float s : stepsAt(1.0f)) EXPECT_TRUE(atlas.Has(s)) << s << " baked once it settled";
  EXPECT_FALSE(atlas.Update(stepsAt(1.0f)));
}

// The atlas keeps to ASCII until a text shows more: then that character is baked at every
// size, and drawn as itself instead of the '?' that stood in.
TEST(UiFontAtlas, CharactersBeyondAsciiAreBakedOnceShown) {
  UiFontAtlas atlas(UiFont::Shared());
  atlas.Require({24.0f});
  auto glyph = [&](const std::string& s) {
    std::vector<UiFontAtlas::Quad> fills;
    atlas.Layout(TextIn(s, 24.0f, {{0, 0}, {100, 40}}, UiDrawList::Align::Left), fills, nullptr);
    return fills.size() == 1 ? fills[0].uvMin : engine::Vector2(-1.0f);
  };
  const std::string e = "\xC3\xA9";  // e acute
  EXPECT_EQ(glyph(e), glyph("?"));
  EXPECT_TRUE(atlas.Update({24.0f}, {U'\u00E9'}));
  EXPECT_NE(glyph(e), glyph("?"));
  EXPECT_FALSE(atlas.Update({24.0f}, {U'\u00E9'})) << "baked already";
  EXPECT_FALSE(atlas.Update({24.0f}, {U'\u4E2D'})) << "not a character the font offers";
}

// An outline glyph is its glyph grown by the rim width: it covers at least what the glyph
// covers, texel for texel, and reaches about a rim width further each way.
TEST(UiFontAtlas, RimsAreTheGlyphsDilated) {
  UiFontAtlas atlas(UiFont::Shared());
  const float size = 24.0f;
  atlas.Require({size});
  int w = 0, h = 0;
  const unsigned char* texels = atlas.Coverage(w, h);
  ASSERT_NE(texels, nullptr);
  std::vector<UiFontAtlas::Quad> fills, rims;
  atlas.Layout(TextIn("HOx", size, {{0, 0}, {200, 40}}), fills, &rims);
  ASSERT_EQ(fills.size(), 3u);
  ASSERT_EQ(rims.size(), 3u);
  const float rim = UiFontAtlas::RimWidth(size);
  for (std::size_t g = 0; g < fills.size(); ++g) {
    const auto& f = fills[g];
    const auto& r = rims[g];
    EXPECT_NEAR(f.min.x - r.min.x, rim, 1.5f);
    EXPECT_NEAR(r.max.y - f.max.y, rim, 1.5f);
    const int fx = static_cast<int>(f.uvMin.x * w + 0.5f), fy = static_cast<int>(f.uvMin.y * h + 0.5f);
    const int fw = static_cast<int>((f.uvMax.x - f.uvMin.x) * w + 0.5f);
    const int fh = static_cast<int>((f.uvMax.y - f.uvMin.y) * h + 0.5f);
    const int rx = static_cast<int>(r.uvMin.x * w + 0.5f), ry = static_cast<int>(r.uvMin.y * h + 0.5f);
    const int rw = static_cast<int>((r.uvMax.x - r.uvMin.x) * w + 0.5f);
    const int rh = static_cast<int>((r.uvMax.y - r.uvMin.y) * h + 0.5f);
    const int padX = (rw - fw) / 2, padY = (rh - fh) / 2;
    ASSERT_GT(padX, 0);
    ASSERT_GT(padY, 0);
    long fillSum = 0, rimSum = 0;
    for (int y = 0; y < fh; ++y) {
      for (int x = 0; x < fw; ++x) {
        const int a = texels[(fy + y) * w + fx + x];
        const int b = texels[(ry + padY + y) * w + rx + padX + x];
        EXPECT_GE(b + 1, a) << "glyph " << g << " texel " << x << "," << y;
        fillSum += a;
      }
    }
    for (int y = 0; y < rh; ++y) {
      for (int x = 0; x < rw; ++x) rimSum += texels[(ry + y) * w + rx + x];
    }
    EXPECT_GT(rimSum, fillSum * 13 / 10) << "glyph " << g;
  }
}

}  // namespace

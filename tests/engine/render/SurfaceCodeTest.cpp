/*
 * Checks how a surface pattern and one parameter are packed into a single alpha value and read
 * back. The first test sends that value through the packed vertex colour, because the loss of
 * precision there is what could turn one pattern into another. The second starts a step earlier,
 * from a material's float properties, and reads the result of the renderer's SurfaceAlpha with the
 * same two decoding calls.
 */
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SurfaceCode.h"

using namespace engine;

// The code survives the trip through a vertex's colour byte, and a pattern never reads back as
// another (a road turned plain would lose its markings).
TEST(SurfaceCode, EveryPatternAndParameterComesBackFromTheColourByte) {
  const SurfacePattern patterns[] = {SurfacePattern::Glow,     SurfacePattern::Windows, SurfacePattern::Road,
                                     SurfacePattern::Pavement, SurfacePattern::Grass,   SurfacePattern::Water,
                                     SurfacePattern::Plain};
  for (SurfacePattern pattern : patterns) {
    for (float parameter : {0.0f, 0.3f, 1.0f}) {
      const Vector4 colour(0.2f, 0.4f, 0.6f, SurfaceCode::Alpha(pattern, parameter));
      const float alpha = RenderFrame::UnpackColour(RenderFrame::PackColour(colour)).a;
      EXPECT_EQ(SurfaceCode::PatternOf(alpha), pattern) << static_cast<int>(pattern) << " at " << parameter;
      // The tolerance is half a step on a scale of 31, about 0.016. For example 0.3 may come back
      // as 9/31, about 0.290, and still pass.
      EXPECT_NEAR(SurfaceCode::ParameterOf(alpha), parameter, 0.5f / 31.0f);
    }
  }
  EXPECT_FLOAT_EQ(SurfaceCode::For(SurfacePattern::Plain, SurfaceCode::kDefaultRoughness, 0.0f), 1.0f)
      << "a plain rough surface stays opaque white in alpha";
  // The third argument is the emission: 0.5 here replaces the requested Road with Glow, so a
  // surface cannot carry both.
  EXPECT_EQ(SurfaceCode::PatternOf(SurfaceCode::For(SurfacePattern::Road, 1.0f, 0.5f)), SurfacePattern::Glow)
      << "emission wins";
}

// What a part's material asks for reaches the code: its pattern, roughness, a road's paint.
TEST(SurfaceCode, AMaterialsPatternRoughnessAndPaintMakeTheCode) {
  struct Case {
    float pattern;
    const char* property;
    float value;
    SurfacePattern expected;
    float parameter;
  };
  // A null property leaves the material with only its pattern set, and the parameter then reads 1.
  // The last row asks for pattern 42, which must fall back to Plain instead of reaching the code.
  const Case cases[] = {
      {0.0f, nullptr, 0.0f, SurfacePattern::Plain, 1.0f},
      {static_cast<float>(SurfacePattern::Road), "_Paint", 0.3f, SurfacePattern::Road, 0.3f},
      {static_cast<float>(SurfacePattern::Road), nullptr, 0.0f, SurfacePattern::Road, 1.0f},
      {static_cast<float>(SurfacePattern::Water), "_Roughness", 0.1f, SurfacePattern::Water, 0.1f},
      {static_cast<float>(SurfacePattern::Plain), "_Roughness", 0.2f, SurfacePattern::Plain, 0.2f},
      {42.0f, nullptr, 0.0f, SurfacePattern::Plain, 1.0f},
  };
  for (const Case& c : cases) {
    MeshRenderer renderer;
    auto material = std::make_shared<Material>("m", Vector4(1.0f));
    material->SetFloat("_Pattern", c.pattern);
    if (c.property != nullptr) material->SetFloat(c.property, c.value);
    renderer.SetMaterial(material);
    const float alpha = renderer.SurfaceAlpha();
    EXPECT_EQ(SurfaceCode::PatternOf(alpha), c.expected) << c.pattern;
    EXPECT_NEAR(SurfaceCode::ParameterOf(alpha), c.parameter, 0.5f / 31.0f) << c.pattern;
  }
}

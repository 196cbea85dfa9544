#pragma once
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"

struct ImFontAtlas;

namespace engine {

class UiFont;

// The UI font baked into one texture through the UI library's font atlas, at the pixel sizes
// the screen actually shows (in steps, so a few sizes serve every text), each glyph twice: as
// it is, and dilated by a rim width into an outline glyph. An outlined text is then two
// quads a glyph (rim, then fill) instead of the fill drawn again round the compass. All of
// it is CPU work; the renderer uploads Texture() when Require() says it changed.
class UiFontAtlas {
 public:
  struct Quad {
    Vector2 min, max;      // screen pixels
    Vector2 uvMin, uvMax;  // in the atlas texture
  };

  explicit UiFontAtlas(const UiFont& font);
  ~UiFontAtlas();
  UiFontAtlas(const UiFontAtlas&) = delete;
  UiFontAtlas& operator=(const UiFontAtlas&) = delete;

  // The baked size that draws a text of that many pixels: the nearest step at or above it,
  // so glyphs are only ever shrunk a little (at most a pixel in 24, then 1 in 12).
  static float StepFor(float pixels);
  // How far an outline reaches beyond the glyphs of a text of that size, in pixels.
  static float RimWidth(float pixels);

  // Bakes the steps not baked yet (with the ones already there, up to a limit past which
  // only these are kept). True when the atlas was rebuilt and its texture must be uploaded.
  bool Require(const std::vector<float>& steps);
  // Once a frame with the steps its texts use: bakes a step at once when no baked one is
  // near it, otherwise only after it has been asked for some frames running; till then its
  // texts are drawn from the nearest baked step. So a text growing or shrinking for a while
  // (a panel popping in) costs a rebake or two, not one a frame. Printable ASCII is always
  // baked; other characters of UiFont::Characters() once a text shows them (given here).
  // True when rebuilt.
  bool Update(const std::vector<float>& steps, const std::vector<char32_t>& characters = {});
  bool Has(float step) const;
  // The baked step that draws texts of that step: itself, else the closest one (the larger of
  // two as close); 0 when nothing is baked.
  float Nearest(float step) const;
  const std::vector<float>& Steps() const;

  // The glyph quads of a text laid out in its box as the overlay draws it (each line aligned
  // on its own, the block centred vertically, pen positions on whole pixels). Rims are
  // written only when `rims` is given. A size whose step is not baked is drawn from
  // Nearest(); nothing when nothing is baked.
  void Layout(const UiDrawList::Text& text, std::vector<Quad>& fills, std::vector<Quad>* rims) const;

  // The atlas, for the UI library's context and its renderer.
  ImFontAtlas& Atlas();
  // The baked coverage, one byte a texel (0 when nothing is baked).
  const unsigned char* Coverage(int& width, int& height) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

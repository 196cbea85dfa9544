#pragma once
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/GlUiGeometry.h"
#include "engine/render/UiShader.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFontAtlas.h"

namespace engine {

// Draws a UiDrawList (quads, icons and texts in screen pixels) over the frame. Its shapes and
// glyphs are laid out in Dear ImGui's draw lists, over one texture: the UI font's atlas, baked
// at the sizes on screen, with a dilated rim for outlined texts. The geometry is built and
// uploaded only when the list, the screen's size or the atlas changed since the last frame
// (a HUD mostly stays as it was), and drawn from the GPU's copy otherwise. Shapes use a flat
// shader, texts a glyph one (UiShader); to keep the switches few, the list is drawn in phases:
// the shapes of a phase, then its texts, a new phase starting only where a shape lies over an
// earlier text. Needs a current context for its whole life.
class UiOverlay {
 public:
  UiOverlay();
  ~UiOverlay();
  UiOverlay(const UiOverlay&) = delete;
  UiOverlay& operator=(const UiOverlay&) = delete;

  bool Init(const char* glslVersion);
  void Draw(const UiDrawList& list, int width, int height);

  std::size_t Builds() const { return builds_; }  ///< how often the geometry was built and uploaded

 private:
  // Shapes and texts of a stretch of the list, in list order each; the shapes go under the
  // texts, which only moves shapes below texts they do not touch.
  struct Phase {
    std::vector<const UiDrawList::Quad*> shapes;
    std::vector<const UiDrawList::Text*> texts;
  };

  bool BakeSizes(const UiDrawList& list);
  void UploadAtlas();
  void SortIntoPhases(const UiDrawList& list);
  void Build(const UiDrawList& list, int width, int height);

  std::unique_ptr<UiFontAtlas> atlas_;
  std::unique_ptr<UiShader> flat_, glyphs_;
  std::unique_ptr<GlUiGeometry> geometry_;
  unsigned atlasTexture_ = 0;
  void* context_ = nullptr;  // the ImGui context, ours alone
  bool ready_ = false;
  UiDrawList built_;  // what the geometry on the GPU shows, at builtWidth_ x builtHeight_
  int builtWidth_ = 0, builtHeight_ = 0;
  std::size_t builds_ = 0;
  std::vector<float> steps_;  // scratch, kept to spare allocations each frame
  std::vector<char32_t> characters_;  // the texts' characters beyond ASCII, this frame
  std::vector<UiFontAtlas::Quad> fills_, rims_;
  std::vector<Phase> phases_;
};

}  // namespace engine

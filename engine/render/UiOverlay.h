#pragma once
#include <memory>
#include <vector>

#include "engine/render/UiFlatShader.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiFontAtlas.h"

namespace engine {

// Draws a UiDrawList (quads, icons and texts in screen pixels) over the frame through Dear
// ImGui's draw lists and its OpenGL backend, in one vertex buffer and one texture: the UI
// font's atlas, baked at the sizes on screen, with a dilated rim for outlined texts. Shapes
// use a flat-colour shader, texts the library's; to keep the switches few, the list is drawn
// in phases: the shapes of a phase, then its texts, a new phase starting only where a shape
// lies over an earlier text. Needs a current context for its whole life.
class UiOverlay {
 public:
  UiOverlay();
  ~UiOverlay();
  UiOverlay(const UiOverlay&) = delete;
  UiOverlay& operator=(const UiOverlay&) = delete;

  bool Init(const char* glslVersion);
  void Draw(const UiDrawList& list, int width, int height);

 private:
  // Shapes and texts of a stretch of the list, in list order each; the shapes go under the
  // texts, which only moves shapes below texts they do not touch.
  struct Phase {
    std::vector<const UiDrawList::Quad*> shapes;
    std::vector<const UiDrawList::Text*> texts;
  };

  void BakeSizes(const UiDrawList& list);
  void SortIntoPhases(const UiDrawList& list);

  std::unique_ptr<UiFontAtlas> atlas_;
  std::unique_ptr<UiFlatShader> flat_;
  void* context_ = nullptr;  // the ImGui context, ours alone
  bool ready_ = false;
  std::vector<float> steps_;  // scratch, kept to spare allocations each frame
  std::vector<char32_t> characters_;  // the texts' characters beyond ASCII, this frame
  std::vector<UiFontAtlas::Quad> fills_, rims_;
  std::vector<Phase> phases_;
};

}  // namespace engine

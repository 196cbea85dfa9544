#pragma once
#include <memory>
#include <vector>

#include "engine/ui/UiFontAtlas.h"

namespace engine {

struct UiDrawList;

// Draws a UiDrawList (quads, icons and texts in screen pixels) over the frame through Dear
// ImGui's draw lists and its OpenGL backend, in one texture: the UI font's atlas, baked at
// the sizes on screen, with a dilated rim for outlined texts. Needs a current context for its
// whole life.
class UiOverlay {
 public:
  UiOverlay();
  ~UiOverlay();
  UiOverlay(const UiOverlay&) = delete;
  UiOverlay& operator=(const UiOverlay&) = delete;

  bool Init(const char* glslVersion);
  void Draw(const UiDrawList& list, int width, int height);

 private:
  void BakeSizes(const UiDrawList& list);

  std::unique_ptr<UiFontAtlas> atlas_;
  void* context_ = nullptr;  // the ImGui context, ours alone
  bool ready_ = false;
  std::vector<float> steps_;  // scratch, kept to spare allocations each frame
  std::vector<UiFontAtlas::Quad> fills_, rims_;
};

}  // namespace engine

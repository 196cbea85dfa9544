#pragma once

namespace engine {

struct UiDrawList;

// Draws a UiDrawList (quads and texts in screen pixels) over the frame through Dear ImGui's
// draw lists and its OpenGL backend. Needs a current context for its whole life.
class UiOverlay {
 public:
  UiOverlay();
  ~UiOverlay();
  UiOverlay(const UiOverlay&) = delete;
  UiOverlay& operator=(const UiOverlay&) = delete;

  bool Init(const char* glslVersion);
  void Draw(const UiDrawList& list, int width, int height);

 private:
  void* context_ = nullptr;  // the ImGui context, ours alone
  bool ready_ = false;
};

}  // namespace engine

#pragma once
#include <memory>
#include <string>

namespace engine {

struct RenderFrame;
struct UiDrawList;

// Draws a RenderFrame with OpenGL (3.3 core, written within the OpenGL ES 3.0 subset):
// instanced flat-shaded primitives, then alpha-blended ribbons and particles, debug lines, and
// the UI on top. Needs a current context for its whole life.
class GlRenderer {
 public:
  GlRenderer();
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles shaders and uploads meshes; false with the reason in error.
  bool Init(std::string& error);
  void Draw(const RenderFrame& frame, const UiDrawList* ui, int width, int height);
  // Waits for the GPU (benchmarks time whole frames with it).
  void Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine

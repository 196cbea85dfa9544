#pragma once
#include <memory>
#include <string>

namespace engine {

struct RenderFrame;
struct UiDrawList;

// Draws a RenderFrame with OpenGL (3.3 core or ES 3.0, written within the ES 3.0 subset): the
// sun's shadow map first, then lit meshes (static batches from buffers kept on the GPU, moving
// objects as instances of one GPU copy per mesh), the sky behind them, debug lines,
// alpha-blended ribbons and particles, and the UI on top. Needs a current context for its
// whole life.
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

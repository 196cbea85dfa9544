#pragma once
#include <memory>
#include <string>

#include "engine/render/AntiAliasing.h"

namespace engine {

struct RenderFrame;
struct UiDrawList;

// Draws a RenderFrame with OpenGL (3.3 core or ES 3.0, written within the ES 3.0 subset): the
// sun's shadow map first, then lit meshes (static batches from buffers kept on the GPU, moving
// objects as instances of one GPU copy per mesh), the sky behind them, debug lines,
// alpha-blended ribbons and particles, and the UI on top. Without the window's multisampling
// (or with a camera image filter on) the scene goes to an offscreen target first and reaches
// the window through one full-screen pass, before the UI. Needs a current context for its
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
  // Auto (the default) leaves edges to the window's multisampling where it has any and uses
  // the post-process edge filter otherwise.
  void SetAntiAliasing(AntiAliasing mode) { antiAliasing_ = mode; }
  // What smooths the edges now: "msaa4x" (the sample count), "post" or "off" (after Init).
  std::string AntiAliasingInUse() const;
  // Waits for the GPU (benchmarks time whole frames with it).
  void Finish();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  AntiAliasing antiAliasing_ = AntiAliasing::Auto;
};

}  // namespace engine

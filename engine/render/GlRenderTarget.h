#pragma once

namespace engine {

// An offscreen frame buffer the scene is drawn into before a full-screen pass takes it to the
// window: an RGBA8 colour texture (filtered linearly, clamped at the edges) and a depth buffer.
// Sized on demand; needs a current context for its whole life.
class GlRenderTarget {
 public:
  GlRenderTarget() = default;
  ~GlRenderTarget();
  GlRenderTarget(const GlRenderTarget&) = delete;
  GlRenderTarget& operator=(const GlRenderTarget&) = delete;

  // Makes the buffers width x height (kept when they already are) and binds the frame buffer
  // for drawing; false when the driver cannot make a complete one.
  bool Bind(int width, int height);
  unsigned ColourTexture() const { return colour_; }

 private:
  void Release();

  unsigned frameBuffer_ = 0, colour_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
  bool complete_ = false;
};

}  // namespace engine

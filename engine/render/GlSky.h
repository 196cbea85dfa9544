#pragma once
#include <string>

#include "engine/core/Math.h"

namespace engine {

struct RenderFrame;

// Draws the frame's sky (when it has one) over every pixel the world left empty: call after
// the opaque meshes. Needs a current context for its whole life.
class GlSky {
 public:
  GlSky() = default;
  ~GlSky();
  GlSky(const GlSky&) = delete;
  GlSky& operator=(const GlSky&) = delete;

  bool Init(const std::string& header, std::string& error);
  void Draw(const RenderFrame& frame, const Matrix4& viewProjection) const;

 private:
  unsigned program_ = 0, vao_ = 0, noise_ = 0;
  int inverseViewProjection_ = -1, zenith_ = -1, horizon_ = -1, sunDisc_ = -1, toSun_ = -1, clouds_ = -1,
      time_ = -1, noiseSampler_ = -1;
};

}  // namespace engine

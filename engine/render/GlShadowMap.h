#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct RenderFrame;
class GlStaticBatchCache;

// The sun's shadow map on the GPU. The still world's casters are drawn into a kept map only
// when the frame's casters differ from those last drawn (or the batches moved in their
// buffer); each frame with moving casters copies that map and draws them over the copy, so
// the software rasteriser never redraws the whole city for the shadow. Needs a current context.
class GlShadowMap {
 public:
  static constexpr int kSize = 1024;

  GlShadowMap() = default;
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  bool Init(const std::string& header, std::string& error);
  // Brings the map up to date for the frame; drawMoving draws the moving casters with the
  // instanced depth program in use (its view-projection uniform already set). False when the
  // frame has no shadow. Leaves the default frame buffer bound and the viewport to be reset.
  bool Update(const RenderFrame& frame, const GlStaticBatchCache& statics, bool anyMoving,
              const std::function<void()>& drawMoving);
  unsigned Texture() const { return usingFrameMap_ ? frameDepth_ : staticDepth_; }
  // World to the map's texture space (x, y in 0..1, depth in 0..1).
  const Matrix4& ShadowMatrix() const { return shadowMatrix_; }

  std::size_t StaticDraws() const { return staticDraws_; }  ///< times the still casters were drawn

 private:
  void DrawStatic(const RenderFrame& frame, const GlStaticBatchCache& statics);

  unsigned staticDepth_ = 0, staticFbo_ = 0, frameDepth_ = 0, frameFbo_ = 0, indices_ = 0;
  unsigned staticProgram_ = 0, instancedProgram_ = 0;
  int staticViewProjection_ = -1, instancedViewProjection_ = -1;
  std::uint64_t drawnSerial_ = 0, drawnLayout_ = ~0ull;
  std::vector<std::uint32_t> upload_;
  Matrix4 shadowMatrix_{1.0f};
  bool usingFrameMap_ = false;
  std::size_t staticDraws_ = 0;
};

}  // namespace engine

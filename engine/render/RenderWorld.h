#pragma once
#include "engine/render/ActiveSet.h"
#include "engine/render/StaticBatches.h"
#include "engine/render/SunShadow.h"

namespace engine {

class Renderer;
class Camera;
class Light;
class ParticleSystem;
class SkyPalette;

// Everything the renderer draws this frame: the enabled, active renderers, cameras, lights,
// particle systems and sky palettes of the current runtime, and the batches of still objects kept between
// frames. Kept as a runtime service, so each test's fresh runtime starts empty.
class RenderWorld {
 public:
  static RenderWorld& Current();

  ActiveSet<Renderer> renderers;
  ActiveSet<Camera> cameras;
  ActiveSet<Light> lights;
  ActiveSet<ParticleSystem> particles;
  ActiveSet<SkyPalette> skies;
  StaticBatches staticBatches;
  SunShadow sunShadow;
};

}  // namespace engine

#pragma once
#include <vector>

#include "engine/physics/DebugLine.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class RenderWorld;
class Camera;

// Turns the render world into a RenderFrame from the main camera (or a default view looking at
// the origin when there is none): skips what the camera's culling mask leaves out or what lies
// outside its view (objects one by one, still objects by their batch), brings the world's
// static batches up to date, groups moving objects into instances per shape and detail, and
// builds camera-facing ribbons and particle quads.
class RenderFrameBuilder {
 public:
  static RenderFrame Build(RenderWorld& world, int width, int height,
                           const std::vector<DebugLine>* debugLines = nullptr);
};

}  // namespace engine

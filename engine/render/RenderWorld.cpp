/*
 * Finds the render world registered with the current runtime, adding one on first use, or shares a
 * single static world while no runtime is current.
 */
#include "engine/render/RenderWorld.h"

#include <memory>

#include "engine/scene/Runtime.h"

namespace engine {

RenderWorld& RenderWorld::Current() {
  if (Runtime::HasCurrent()) {
    Services& services = Runtime::Current().GetServices();
    if (RenderWorld* world = services.Get<RenderWorld>()) return *world;
    services.Set(std::make_shared<RenderWorld>());
    return *services.Get<RenderWorld>();
  }
  static RenderWorld fallback;
  return fallback;
}

}  // namespace engine

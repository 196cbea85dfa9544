#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace content {

// The winter mode's scene: the city under snow.
class WinterScene {
 public:
  static void Build(engine::Scene& scene);
};

}  // namespace content

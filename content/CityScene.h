#pragma once

namespace engine {
class Scene;
}  // namespace engine

namespace content {

// The gameplay scene: a greybox city (streets, blocks of buildings, ramps, parked cars), the
// robot and all its forms with their transition objects and cameras, the HUD with its button
// groups, and the objective, pause, completed and failed panels. The winter scene is the
// same city under snow.
class CityScene {
 public:
  static void Build(engine::Scene& scene);
  static void BuildVariant(engine::Scene& scene, bool winter);
};

}  // namespace content

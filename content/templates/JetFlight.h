#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace content {

// What makes the borrowed jet fly: a rigid body and hull on the model, the force flight of
// game::JetCustomControl tuned for the city (under its flight ceiling, turning briskly for its
// size), and the engine's hum, which rises with the engine.
class JetFlight {
 public:
  static constexpr float kMass = 1200.0f;

  // `jet`'s origin is on the ground under it, nose along +z.
  static void Fit(engine::SceneObject& jet);
};

}  // namespace content

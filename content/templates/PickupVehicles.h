#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace content {

// The vehicles of the pickup spots, hidden until lent: a motor boat that floats (Buoyancy) and
// is driven by the boat controller, a racing car on the car kit's wheels, and a jet on the
// flight controller, whose mover keeps it out of buildings. None is a player form.
class PickupVehicles {
 public:
  // The boat's origin rides this high when it floats on the city's sea (at -0.6 m).
  static constexpr float kBoatFloatHeight = -0.55f;

  static engine::SceneObject& Boat(engine::SceneObject& parent);
  static engine::SceneObject& RacingCar(engine::SceneObject& parent);
  static engine::SceneObject& Jet(engine::SceneObject& parent);
};

}  // namespace content

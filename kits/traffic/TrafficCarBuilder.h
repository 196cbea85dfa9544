#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Material;
class Scene;
class SceneObject;
class Transform;
}  // namespace engine

namespace kits {

// Builds traffic cars: a body and cabin on four wheels, a rigid body on sprung wheel colliders
// with the car kit's controller, and the traffic driver. A new car is moved by its driver
// (kinematic, controller off) until the traffic manager hands it the wheel. The paint comes
// from a few colours shared by every car the builder makes.
class TrafficCarBuilder {
 public:
  static constexpr float kMass = 1200.0f;
  static constexpr float kWheelRadius = 0.35f;
  static constexpr float kSuspension = 0.3f;
  // Height of a car's origin over the road when it rests on its springs.
  static constexpr float kRideHeight = 0.5f;

  TrafficCarBuilder();
  ~TrafficCarBuilder();

  // `variant` picks the paint. Named "AIVehicle" and tagged "Vehicle".
  engine::SceneObject& Build(engine::Scene& scene, engine::Transform* parent, int variant) const;
  // Makes `car` (a fresh object, an object template's root) a traffic car. A police car is
  // black and white with a light bar on its roof.
  void Dress(engine::SceneObject& car, int variant, bool police = false) const;

 private:
  std::vector<std::shared_ptr<engine::Material>> paints_;
  std::shared_ptr<engine::Material> glass_;
  std::shared_ptr<engine::Material> tyre_;
  std::shared_ptr<engine::Material> police_;
  std::shared_ptr<engine::Material> siren_;
};

}  // namespace kits

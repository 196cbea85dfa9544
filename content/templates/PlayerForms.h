#pragma once
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveMesh.h"

namespace engine {
class Material;
class Renderer;
class SceneObject;
}  // namespace engine

namespace content {

// Greybox builders for the player's forms and their transition objects: primitives with
// coloured materials, the kits' controllers, and the animators whose clip-end events finish a
// transformation.
class PlayerForms {
 public:
  static std::shared_ptr<engine::Material> Colour(const std::string& name, const engine::Vector4& colour);
  static engine::SceneObject& Part(engine::SceneObject& parent, const std::string& name, engine::PrimitiveMesh mesh,
                                   engine::Vector3 at, engine::Vector3 scale, const engine::Vector4& colour);
  static engine::Renderer& RendererOf(engine::SceneObject& o);

  // The robot: its model, with controller, animator, powers and gun slot.
  static engine::SceneObject& Robot(engine::SceneObject& parent, const std::string& name, const engine::Vector4& colour);
  // The robot's model alone (legs, body, head, visor, arms with mini guns): what the garage
  // shows is what plays.
  static engine::SceneObject& RobotModel(engine::SceneObject& parent, const std::string& name,
                                         const engine::Vector4& colour);
  // A drivable vehicle; `truck` makes the tall monster truck.
  static engine::SceneObject& Vehicle(engine::SceneObject& parent, const std::string& name, bool truck,
                                      const engine::Vector4& colour);
  static engine::SceneObject& Dragon(engine::SceneObject& parent, const engine::Vector4& colour);
  static engine::SceneObject& Octopus(engine::SceneObject& parent, const engine::Vector4& colour);
  static engine::SceneObject& Dino(engine::SceneObject& parent, const engine::Vector4& colour);
  // The flying car, with its unfold and fold animations.
  static engine::SceneObject& FlyingCar(engine::SceneObject& parent, const engine::Vector4& colour);
  // A transition: a swirl of parts whose animation ends by calling `completion`.
  static engine::SceneObject& Transition(engine::SceneObject& parent, const std::string& name,
                                         const std::string& completion, const engine::Vector4& colour);
};

}  // namespace content

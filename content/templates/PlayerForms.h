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

// Builders for the player's forms and their transition objects: the models (content/models),
// the kits' controllers and physics, and the animators whose clip-end events finish a
// transformation.
class PlayerForms {
 public:
  static std::shared_ptr<engine::Material> Colour(const std::string& name, const engine::Vector4& colour);
  static engine::SceneObject& Part(engine::SceneObject& parent, const std::string& name, engine::PrimitiveMesh mesh,
                                   engine::Vector3 at, engine::Vector3 scale, const engine::Vector4& colour);
  static engine::Renderer& RendererOf(engine::SceneObject& o);

  // The robot of build `build` (the garage's robot of that number): its model, with
  // controller, animator, powers and gun slot.
  static engine::SceneObject& Robot(engine::SceneObject& parent, const std::string& name, int build,
                                    const engine::Vector4& colour);
  // The same, of the build its name ends with ("Robot1" is the garage's second robot).
  static engine::SceneObject& Robot(engine::SceneObject& parent, const std::string& name, const engine::Vector4& colour);
  static int BuildOf(const std::string& name);
  // The robot's model alone, with its rig: what the garage shows is what plays.
  static engine::SceneObject& RobotModel(engine::SceneObject& parent, const std::string& name, int build,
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

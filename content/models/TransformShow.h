#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Material;
class Renderer;
class SceneObject;
}  // namespace engine

namespace content {

// A transformation as a show: the parts of one form fly, turn and fold into the places of the
// other's, under sparks and a camera that frames them. The forms are read from the objects
// already built under the player ("Robot0", "MonsterTruck0", "Car1", "Dragon", ...), so the
// show is made of the very parts that play.
class TransformShow {
 public:
  // Fills `transition` (named like "RobotToCar1" or "JetToRobot") with the show, `seconds`
  // long; false (and nothing added) when the forms it names are not under `forms` or it never
  // plays.
  static bool Build(engine::SceneObject& transition, engine::SceneObject& forms, const std::string& name,
                    float seconds);

  // One shaped part of a model, placed in the model's own space.
  struct Part {
    int mesh;
    engine::Vector3 position, scale;
    engine::Quaternion rotation;
    std::shared_ptr<engine::Material> material;
    bool painted;
    float volume;
  };
  // Whether the session plays the transition of that name (the dino's and some cars' never do).
  static bool Played(const std::string& name);

  // A model's shown parts at rest, biggest first.
  static std::vector<Part> Layout(engine::SceneObject& model);

 private:
  static void Morph(engine::SceneObject& transition, int key, engine::SceneObject& from, engine::SceneObject& to);
  static void Stage(engine::SceneObject& transition, float reach, float seconds);
};

}  // namespace content

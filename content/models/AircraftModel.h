#pragma once
#include <string>

#include "content/models/ModelKit.h"

namespace engine {
class SceneObject;
}

namespace content {

// The aircraft of the garage and the sky dive, from shaped parts at full size (the robot
// stands 2.4 m tall beside them), nose along +Z, propellers and rotors turning. The kinds
// follow the game's aircraft list: a light plane, a twin-engined transport, a helicopter and
// two crop-dusting biplanes.
class AircraftModel {
 public:
  static constexpr int kKinds = 5;

  static engine::SceneObject& Build(engine::SceneObject& parent, const std::string& name, int kind,
                                    const ModelPalette& palette);
  // The paint each kind wears by default.
  static engine::Vector4 Paint(int kind);
  // Where the robot waits for its jump, in the model's space: at the open door or ramp.
  static engine::Vector3 DoorOf(int kind);

 private:
  static void LightPlane(engine::SceneObject& root, const ModelPalette& p);
  static void Transport(engine::SceneObject& root, const ModelPalette& p);
  static void Helicopter(engine::SceneObject& root, const ModelPalette& p);
  static void Biplane(engine::SceneObject& root, const ModelPalette& p, bool sprayer);
};

}  // namespace content

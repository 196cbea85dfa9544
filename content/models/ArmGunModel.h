#pragma once
#include <string>

#include "content/models/RobotBuild.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace content {

// The robot's arm guns, part of its model (the garage shows them too): under each fist a
// socket holding a gatling (three barrels round a drum) and a constant beam (a tube with
// glowing coils and lens, hidden until the beams are switched in), both pointing along the
// socket's forward. The city's guns give them their launchers.
class ArmGunModel {
 public:
  static void Build(engine::SceneObject& elbow, const RobotBuild& build, float side);

  // The part names, by side ("Left", "Right").
  static std::string Holder(const std::string& side) { return side + "GunHolder"; }
  static std::string Gattling(const std::string& side) { return "Gattling" + side; }
  static std::string Beam(const std::string& side) { return "ConstantBeam" + side; }
  static constexpr float kGattlingMuzzle = 0.9f;  ///< metres ahead of the holder
  static constexpr float kBeamMuzzle = 0.82f;
};

}  // namespace content

#pragma once
#include <string>

#include "content/models/ModelKit.h"
#include "content/models/RobotBuild.h"

namespace engine {
class SceneObject;
}

namespace content {

// The player's robot as shaped parts on joints, in one of the four builds, with the rig that
// walks, runs, breathes, jumps and strikes its poses. The garage and the city build it here,
// so the garage shows the robot that plays. The parts the game looks up sit directly under the
// root ("Body", "Head", "ArmLeft", "ArmRight": painted by the skins); the mini guns ride on
// the forearms ("MiniGunLeft", "MiniGunRight").
class RobotModel {
 public:
  static engine::SceneObject& Build(engine::SceneObject& parent, const std::string& name, const RobotBuild& build,
                                    const ModelPalette& palette);

 private:
  static void BuildLeg(engine::SceneObject& root, const RobotBuild& b, const ModelPalette& p, float side);
  static void BuildArm(engine::SceneObject& root, const RobotBuild& b, const ModelPalette& p, float side);
  static void BuildHead(engine::SceneObject& root, const RobotBuild& b, const ModelPalette& p);
  static void Rig(engine::SceneObject& root, const RobotBuild& b);
};

}  // namespace content

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/weapon_effects/Launcher.h"

namespace game {

class PlayerRobot;

// Arms the robot when the scene starts: an arm gun on each arm's launcher, the left one by the
// left hand and the right by the right, their aim marks hidden until they fire and their shots
// the robot's own. A dummy robot gets none.
class RobotArms : public engine::Component {
 public:
  engine::Handle<PlayerRobot> robot;
  engine::Handle<kits::Launcher> Left_Gun;
  engine::Handle<kits::Launcher> Right_Gun;

  void OnSceneStart() override;
};

}  // namespace game

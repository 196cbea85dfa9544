#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/weapon_effects/Launcher.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// Where the robot's guns are, for whoever looks them up; it does nothing itself (the arms aim
// and fire them).
class RobotShooting : public engine::Component {
 public:
  engine::Handle<kits::Launcher> left;
  engine::Handle<kits::Launcher> right;
  engine::Handle<engine::SceneObject> robotGuns;
};

}  // namespace game

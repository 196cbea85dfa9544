#pragma once
#include "engine/scene/Component.h"

namespace game {

// Marks an AI-driven actor for the fights that sort them: an enemy, a squid robot.
class AiActor : public engine::Component {
 public:
  bool isEnemy = false;
  bool isSquidRobot = false;
};

}  // namespace game

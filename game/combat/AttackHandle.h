#pragma once
#include <string>

#include "engine/messaging/Event.h"

namespace game {

// One step of a melee attack chain as a scene configures it: the state to play and when its
// strike volume is live. Configuration only; the enemies' attacks come from their clips.
struct AttackHandle {
  std::string AnimationPlay;  ///< animator state name
  float enableAttackTriggerTime = 0.0f;
  float disableAttackTriggerTime = 0.0f;
  float timeToFinish = 0.0f;
  float crossFade = 0.1f;  ///< seconds
  float animatorSpeed = 0.0f;
  engine::Event<> onEnableAttackTrigger;
  engine::Event<> onDisableAttackTrigger;
};

}  // namespace game

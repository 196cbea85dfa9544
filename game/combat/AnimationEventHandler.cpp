#include "game/combat/AnimationEventHandler.h"

#include "engine/scene/SceneObject.h"
#include "game/combat/HealthBoostingMachine.h"

namespace game {

AnimationEventHandler::AnimationEventHandler() {
  ExposeMethod("OnHealthBoostCompleteEvent", [this] { OnHealthBoostCompleteEvent(); });
}

void AnimationEventHandler::OnHealthBoostCompleteEvent() {
  HealthBoostingMachine* station = Owner().GetComponentInParent<HealthBoostingMachine>();
  if (station == nullptr) station = HealthBoostingMachine::instance.Get();
  if (station != nullptr) station->OnHealthBoostComplete();
}

}  // namespace game

/*
 * Holds the last offered spot and sends it to rest through its TriggerEnabler.
 */
#include "game/missions/MissionAssign.h"

#include "engine/scene/SceneObject.h"
#include "game/missions/TriggerEnabler.h"

namespace game {

engine::Handle<MissionAssign> MissionAssign::offered;

void MissionAssign::RestOfferedSpot(int seconds) {
  MissionAssign* spot = offered.Get();
  if (spot == nullptr) return;
  // Cleared first, so a second call does nothing until another offer opens.
  offered = nullptr;
  if (auto* enabler = spot->Owner().GetComponent<TriggerEnabler>()) enabler->RestTrigger(seconds);
}

}  // namespace game

/*
 * Turns a box collider off and on again through a delayed call made by name.
 */
#include "game/missions/TriggerEnabler.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneObject.h"

namespace game {

TriggerEnabler::TriggerEnabler() {
  // The name must match the string passed to Invoke in EnableTrigger, or the delayed call would
  // not find this method.
  ExposeMethod("EnableCollider", [this] { EnableCollider(); });
}

void TriggerEnabler::OnCreate() {
  if (!_boxCollider) _boxCollider = Owner().GetComponent<engine::BoxCollider>();
}

void TriggerEnabler::EnableTrigger(int _time) { Invoke("EnableCollider", static_cast<double>(std::max(_time, 0))); }

void TriggerEnabler::RestTrigger(int _time) {
  // Off before the delay is scheduled, so a time of 0 still ends with the trigger enabled.
  if (engine::BoxCollider* trigger = _boxCollider.Get()) trigger->SetEnabled(false);
  EnableTrigger(_time);
}

void TriggerEnabler::EnableCollider() {
  if (engine::BoxCollider* trigger = _boxCollider.Get()) trigger->SetEnabled(true);
}

}  // namespace game

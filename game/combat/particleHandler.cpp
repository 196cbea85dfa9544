#include "game/combat/particleHandler.h"

#include "engine/scene/SceneObject.h"

namespace game {

particleHandler::particleHandler() {
  // A delayed call fires on the hidden object, which is what brings it back.
  ExposeMethod("ShowThisObj", [this] { Owner().SetActive(true); });
}

void particleHandler::OnDeactivate() {
  if (IsAlive() && Owner().IsAlive()) Invoke("ShowThisObj", time);  // a destroyed one stays gone
}

}  // namespace game

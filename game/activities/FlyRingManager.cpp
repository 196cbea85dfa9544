/*
 * Switches the listed rings on or off together, passing over handles that no longer lead to an
 * object; the first living manager serves as the instance.
 */
#include "game/activities/FlyRingManager.h"

#include "engine/scene/SceneObject.h"

namespace game {

engine::Handle<FlyRingManager> FlyRingManager::instance;

void FlyRingManager::OnCreate() {
  if (instance.Get() == nullptr) instance = this;
}

void FlyRingManager::EnableFlyRings() { ShowAll(true); }

void FlyRingManager::DisableFlyRings() { ShowAll(false); }

void FlyRingManager::ShowAll(bool on) {
  for (const auto& ring : flyRings) {
    if (engine::SceneObject* o = ring.Get()) o->SetActive(on);
  }
}

}  // namespace game

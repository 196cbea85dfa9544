/*
 * Exposes the landing step by name for the animation event and forwards it to the session
 * controller, doing nothing when none exists.
 */
#include "game/session/FlyingCarAnimationEvents.h"

#include "game/session/MainManager.h"

namespace game {

FlyingCarAnimationEvents::FlyingCarAnimationEvents() {
  ExposeMethod("OnTransformToNormalCarComplete", [this] { OnTransformToNormalCarComplete(); });
}

void FlyingCarAnimationEvents::OnTransformToNormalCarComplete() {
  if (MainManager* main = MainManager::instance.Get()) main->OnTransformToNormalCarComplete();
}

}  // namespace game

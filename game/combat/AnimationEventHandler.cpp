/*
 * Binds event names to methods that forward each call to the object in charge, looked up when the
 * event arrives; if there is none, the event is dropped.
 */
#include "game/combat/AnimationEventHandler.h"

#include "engine/scene/SceneObject.h"
#include "game/activities/SkyDiveManager.h"
#include "game/combat/HealthBoostingMachine.h"
#include "game/session/MainManager.h"

namespace game {

AnimationEventHandler::AnimationEventHandler() {
  // These names are plain strings, so renaming a method does not rename its event.
  ExposeMethod("OnHealthBoostCompleteEvent", [this] { OnHealthBoostCompleteEvent(); });
  ExposeMethod("OnTransformBackToNormalCarComplete", [this] { OnTransformBackToNormalCarComplete(); });
  ExposeMethod("OnIntroCutSceneCompleteEvent", [this] { OnIntroCutSceneCompleteEvent(); });
}

void AnimationEventHandler::OnTransformBackToNormalCarComplete() {
  if (MainManager* main = MainManager::instance.Get()) main->OnTransformToNormalCarComplete();
}

void AnimationEventHandler::OnIntroCutSceneCompleteEvent() {
  if (SkyDiveManager* intro = SkyDiveManager::instance.Get()) intro->StopCityIntroCutscene();
}

void AnimationEventHandler::OnHealthBoostCompleteEvent() {
  HealthBoostingMachine* station = Owner().GetComponentInParent<HealthBoostingMachine>();
  // Only a fallback: with several stations, the event belongs to the one above this object.
  if (station == nullptr) station = HealthBoostingMachine::instance.Get();
  if (station != nullptr) station->OnHealthBoostComplete();
}

}  // namespace game

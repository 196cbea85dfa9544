#include "game/activities/FlyRingHandler.h"

#include <limits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/rideables/JetCustomControl.h"
#include "game/session/MainManager.h"
#include "game/shell/AchievementsAndVCHandler.h"

namespace game {

namespace {

// The player's form is tagged "Player"; the borrowed jet is not a form, so it is known by its
// flight. Either may touch with a child's collider.
bool IsPlayersFlight(engine::Collider& other) {
  for (engine::Transform* t = &other.Owner().GetTransform(); t != nullptr; t = t->Parent()) {
    if (t->Owner().CompareTag("Player") || t->Owner().GetComponent<JetCustomControl>() != nullptr) return true;
  }
  return false;
}

}  // namespace

void FlyRingHandler::OnTriggerEnter(engine::Collider& other) {
  if (collected_ || !IsPlayersFlight(other)) return;
  collected_ = true;
  if (engine::SceneObject* burst = ringCollectParticle.Get()) burst->SetActive(true);
  if (engine::AudioSource* source = _audioSource.Get(); source != nullptr && ringCollectSound) {
    source->PlayOneShot(ringCollectSound);
  }
  if (MainManager* main = MainManager::instance.Get()) main->CoinsEarned(kCoins);
  AchievementsAndVCHandler::Raise(&DATA::_20RingsWithJet);
  if (engine::SceneObject* looks = ring.Get()) looks->SetActive(false);
  engine::Log::Info("Fly ring collected: " + Owner().Name());
}

}  // namespace game

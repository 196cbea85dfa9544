/*
 * Fails the level through the session controller when the player touches this object. Collisions
 * and trigger entries both go through Touched, which decides whether the toucher is the player,
 * while OnWheelHit skips that test.
 */
#include "game/missions/gameOverScript.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/session/MainManager.h"
#include "kits/car_physics/CarController.h"

namespace game {

namespace {

void FailLevel() {
  if (MainManager* main = MainManager::instance.Get()) main->LevelFailed();
}

}  // namespace

void gameOverScript::OnWheelHit() { FailLevel(); }

void gameOverScript::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.collider != nullptr) Touched(collision.collider->Owner());
}

void gameOverScript::OnTriggerEnter(engine::Collider& other) { Touched(other.Owner()); }

void gameOverScript::Touched(engine::SceneObject& toucher) {
  if (toucher.CompareTag("Player")) {
    FailLevel();
    return;
  }
  // A wheel hangs under its car, whose body carries the tag.
  if (toucher.GetComponent<engine::WheelCollider>() == nullptr) return;
  // The tag is checked on the car found above the wheel, so wheels of other cars do not fail the
  // level.
  if (auto* car = toucher.GetComponentInParent<kits::CarController>(); car != nullptr && car->Owner().CompareTag("Player")) {
    FailLevel();
  }
}

}  // namespace game

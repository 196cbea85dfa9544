/*
 * Ties a pilot's life to its vehicle: EnterVehicle moves one subscription from the old vehicle's
 * onDestroyed to the new one's, and that event calls Kill. A computer pilot dies at once and its
 * vehicle's object is switched off. For a player, Kill turns on the death camera and schedules
 * Test, which sets isDead and raises onDied.
 */
#include "game/vehicle_combat/GameAgent.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle_combat/input/VehicleInput.h"

namespace tarsk::kestrel {

namespace {
constexpr double kPlayerDeathDelay = 2.0;
}  // namespace

GameAgent::GameAgent() { ExposeMethod("Test", [this] { Test(); }); }

void GameAgent::OnSceneStart() {
  if (Vehicle* v = startingVehicle.Get(); v != nullptr && !vehicle) EnterVehicle(v);
}

void GameAgent::EnterVehicle(Vehicle* v) {
  // Without this, the destruction of a vehicle already left would still kill the pilot.
  if (Vehicle* old = vehicle.Get()) old->onDestroyed.Unsubscribe(destroyedToken_);
  destroyedToken_ = 0;
  vehicle = v;
  if (v != nullptr) destroyedToken_ = v->onDestroyed.Subscribe([this] { Kill(); }, this);
  VehicleInput::BindAll(*this, v);
  onVehicleChanged.Invoke(v);
}

void GameAgent::Kill() {
  if (isPlayer) {
    if (engine::Component* cam = DeathCam.Get()) cam->SetEnabled(true);
    // The name must match the one exposed in the constructor.
    Invoke("Test", kPlayerDeathDelay);
    return;
  }
  if (Vehicle* v = vehicle.Get()) v->Owner().SetActive(false);
  isDead = true;
  onDied.Invoke();
}

void GameAgent::Test() {
  if (engine::Component* cam = DeathCam.Get()) cam->SetEnabled(false);
  isDead = true;
  onDied.Invoke();
}

void GameAgent::Revive() {
  if (Vehicle* v = vehicle.Get()) v->Destroy();
  EnterVehicle(nullptr);
  isDead = false;
  onRevived.Invoke();
}

void GameAgent::ReviveForMainPlayer() {
  Owner().SetActive(true);
  if (Vehicle* v = vehicle.Get()) {
    if (auto* body = v->Owner().GetComponent<engine::Rigidbody>()) {
      body->SetVelocity(engine::Vector3(0.0f));
      body->SetAngularVelocity(engine::Vector3(0.0f));
    }
  }
  EnterVehicle(startingVehicle.Get());
}

}  // namespace tarsk::kestrel

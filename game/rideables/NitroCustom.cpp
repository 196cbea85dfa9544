/*
 * Polls the screen button and the key each frame and turns a change in the held state into one
 * onButtonDown or onButtonUp. Down saves the figures of the car and the camera before overwriting
 * them, and up writes them back, so the two have to alternate; the static isNitro enforces that.
 */
#include "game/rideables/NitroCustom.h"

#include "engine/input/InputState.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "kits/car_physics/CarCamera.h"
#include "kits/car_physics/CarController.h"
#include "kits/car_physics/CarSceneManager.h"
#include "kits/touch_controls/OnScreenButton.h"

namespace game {

bool NitroCustom::isNitro = false;

// A static outlives the scene. Left true, it would make the first idle frame run onButtonUp and
// write the zeros of a fresh saved_ into the camera's field of view.
void NitroCustom::OnSceneStart() { isNitro = false; }

void NitroCustom::OnFrame() {
  // The HUD serves the borrowed boat and jet too, which have no nitro: no button for them.
  kits::CarSceneManager* cars = kits::CarSceneManager::Instance();
  const bool hasCar = cars != nullptr && cars->ActivePlayerVehicle() != nullptr;
  if (kits::OnScreenButton* shown = button.Get(); shown != nullptr && shown->Owner().IsActiveSelf() != hasCar) {
    shown->Owner().SetActive(hasCar);
  }
  const kits::OnScreenButton* b = button.Get();
  // Being held requires a car, so losing the car during a boost counts as letting go and ends the
  // nitro.
  const bool held =
      hasCar && ((b != nullptr && b->IsHeld()) || (!holdKey.empty() && engine::InputState::Current().GetKey(holdKey)));
  if (held && !isNitro) onButtonDown();
  if (!held && isNitro) onButtonUp();
}

void NitroCustom::onButtonDown() {
  // A second press would save the boosted figures as the car's own, and a top speed of 280 would
  // then outlast the release.
  if (isNitro) return;
  kits::CarSceneManager* cars = kits::CarSceneManager::Instance();
  kits::CarController* car = cars != nullptr ? cars->ActivePlayerVehicle() : nullptr;
  if (car == nullptr) return;
  // Release goes to this car, even if another has become the active one by then.
  car_ = car;
  // The car's own figures come back on release: the kit's cars differ, so no fixed "normal" fits them all.
  saved_.topSpeed = car->topSpeed;
  saved_.engineTorque = car->engineTorque;
  saved_.brakeTorque = car->brakeTorque;
  car->PressGas(true);
  car->topSpeed = nitroTopSpeed;
  car->engineTorque = nitroEngineTorque;
  car->brakeTorque = nitroBrakeTorque;
  if (kits::CarCamera* cam = rccCamera.Get()) {
    saved_.minimumFOV = cam->minimumFOV;
    saved_.maximumFOV = cam->maximumFOV;
    cam->minimumFOV = nitroMinimumFOV;
    cam->maximumFOV = nitroMaximumFOV;
  }
  isNitro = true;
  ShowParticles(true);
  if (engine::Camera* view = cameraFilterPack_Blur_Focus.Get()) view->filters.focusBlur = true;
}

void NitroCustom::onButtonUp() {
  if (!isNitro) return;
  // If the boosted car is gone, its part is skipped, but the view, the flames and the flag are
  // still reset.
  if (kits::CarController* car = car_.Get()) {
    car->PressGas(false);
    car->topSpeed = saved_.topSpeed;
    car->engineTorque = saved_.engineTorque;
    car->brakeTorque = saved_.brakeTorque;
  }
  if (kits::CarCamera* cam = rccCamera.Get()) {
    cam->minimumFOV = saved_.minimumFOV;
    cam->maximumFOV = saved_.maximumFOV;
  }
  car_ = {};
  isNitro = false;
  ShowParticles(false);
  if (engine::Camera* view = cameraFilterPack_Blur_Focus.Get()) view->filters.focusBlur = false;
}

void NitroCustom::OnDeactivate() {
  // Out of the car with the button held: the car must not keep its boost.
  onButtonUp();
  // onButtonUp returns early when no nitro is on, so the blur is cleared here in either case.
  if (engine::Camera* view = cameraFilterPack_Blur_Focus.Get()) view->filters.focusBlur = false;
}

void NitroCustom::ShowParticles(bool shown) {
  for (const auto& p : nitrousParticles) {
    if (engine::SceneObject* o = p.Get()) o->SetActive(shown);
  }
}

}  // namespace game

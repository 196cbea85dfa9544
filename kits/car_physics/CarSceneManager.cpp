#include "kits/car_physics/CarSceneManager.h"

#include "engine/scene/World.h"
#include "kits/car_physics/CarController.h"

namespace kits {

CarSceneManager* CarSceneManager::Instance() { return engine::FindObjectOfType<CarSceneManager>(); }

CarController* CarSceneManager::ActivePlayerVehicle() const {
  for (CarController* car : engine::FindObjectsOfType<CarController>()) {
    if (car->isPlayerVehicle && car->IsActiveAndEnabled()) return car;
  }
  return nullptr;
}

float CarSceneManager::ActivePlayerSpeedKmh() const {
  CarController* car = ActivePlayerVehicle();
  return car != nullptr ? car->SpeedKmh() : 0.0f;
}

}  // namespace kits

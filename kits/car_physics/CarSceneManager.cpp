#include "kits/car_physics/CarSceneManager.h"

#include <vector>

#include "engine/scene/World.h"
#include "kits/car_physics/CarController.h"

namespace kits {

// Both are asked every frame: they read the registries of switched-on managers and cars
// instead of walking the scene.
CarSceneManager* CarSceneManager::Instance() { return engine::FirstRegistered<CarSceneManager>(); }

CarController* CarSceneManager::ActivePlayerVehicle() const {
  std::vector<CarController*> players;
  for (CarController* car : engine::Registered<CarController>()) {
    if (car->isPlayerVehicle) players.push_back(car);
  }
  // Several at once is rare: the first in the hierarchy wins, as it always has.
  engine::HierarchyOrder::Sort(players);
  return players.empty() ? nullptr : players.front();
}

float CarSceneManager::ActivePlayerSpeedKmh() const {
  CarController* car = ActivePlayerVehicle();
  return car != nullptr ? car->SpeedKmh() : 0.0f;
}

}  // namespace kits

#pragma once

namespace game {

// The player's forms. flyingCar is never the current state: the flying car runs as the car.
enum class playerstate { robot = 0, monsterTruck = 1, dragon = 2, car = 3, flyingCar = 4, octopus = 5, Dino = 6 };

}  // namespace game

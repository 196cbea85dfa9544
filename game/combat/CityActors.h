#pragma once

namespace engine {
class ObjectTemplates;
}  // namespace engine

namespace game {

class AIContoller;

// What the city spawner puts down: the traffic cars (the first two police cars), the enemies on
// foot and the laser car as object templates, the dragon by name, and the traffic controller's
// lists of them, with the enemies each of the first three career levels sends on every spawn
// tick.
class CityActors {
 public:
  static constexpr const char* kPoliceCars[] = {"PoliceCar0", "PoliceCar1"};
  static constexpr const char* kTrafficCars[] = {"TrafficCar0", "TrafficCar1", "TrafficCar2", "TrafficCar3"};
  static constexpr const char* kEnemies[] = {"EnemyBrawler", "EnemyGunner", "EnemyRanged", "LaserCar"};
  // Registered by the scene that brings its looks; the spawner puts it down at dragon nodes.
  static constexpr const char* kDragon = "EnemyDragon";

  // Once per runtime; later calls find them there.
  static void RegisterTemplates(engine::ObjectTemplates& templates);
  // Registers the templates in the current runtime and fills the controller's lists.
  static void Configure(AIContoller& controller);
};

}  // namespace game

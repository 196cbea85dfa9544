#pragma once

namespace engine {
class ObjectTemplates;
class SceneObject;
}  // namespace engine

namespace content {

// What the city's fights leave behind and where the robot heals: the death effects and the
// wreck the damage receivers spawn, and the health stations.
class CityCombat {
 public:
  static constexpr const char* kEnemyExplosion = "EnemyExplosion";
  static constexpr const char* kWinterEnemyExplosion = "WinterEnemyExplosion";
  static constexpr const char* kCarWreck = "CarWreck";

  // Once per runtime; later calls find them there.
  static void RegisterTemplates(engine::ObjectTemplates& templates);
  static void Build(engine::SceneObject& world);
};

}  // namespace content

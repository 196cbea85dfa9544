#pragma once

namespace engine {
class ObjectTemplates;
class SceneObject;
}  // namespace engine

namespace content {

// The squid fight's fighters as templates: the squid (a brawler under a squid's mantle, with
// tentacles round its waist) and the squid robot (a brawler in sea-green plates with a crest).
// They come on without end while the robot stays, so their blows are lighter than a brawler's.
// Both are tagged "Enemy" but are not ordinary enemies: the squid fight keeps them, the city's
// spawner neither counts nor clears them, and their deaths report as squid kills.
class Squids {
 public:
  static constexpr const char* kSquid = "Squid";
  static constexpr const char* kSquidRobot = "SquidRobot";
  static constexpr float kHP = 100.0f;

  // Registers both once.
  static void RegisterTemplates(engine::ObjectTemplates& templates);
  // Dresses an actor standing where it should (its origin 0.9 m above the ground) as either.
  static void Build(engine::SceneObject& actor, bool robot);

 private:
  static void BuildSquid(engine::SceneObject& actor);
  static void BuildSquidRobot(engine::SceneObject& actor);
};

}  // namespace content

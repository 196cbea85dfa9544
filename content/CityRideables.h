#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {
class MainManager;
}  // namespace game

namespace content {

// What the robot can ride in the city and the creatures over it: a skateboard spot, the flying
// chair and a hoverboard spot on the pavement of the middle avenue, near where the robot lands,
// each offered for a video, with their offer panels and the ride's jump and exit
// buttons; the dino's free-look camera and running; two dragons flying their rounds over the
// rooftops. After the HUD and the vehicle pickups are built.
class CityRideables {
 public:
  static constexpr const char* kSkyDragon = "SkyDragon";

  static void Build(engine::SceneObject& world, game::MainManager& main);
};

}  // namespace content

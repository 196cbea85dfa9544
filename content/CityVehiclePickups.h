#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {
class MainManager;
}  // namespace game

namespace content {

// The vehicles the robot can borrow for a video, each at its pickup spot round the edge of the
// city: a motor boat on the sea off the east quay, a racing car on the south avenue and a jet
// on the north green. With the offer panel, the leave button, the "no video" panel and the
// health stations' video offer. After the HUD is built.
class CityVehiclePickups {
 public:
  static void Build(engine::SceneObject& world, game::MainManager& main);
};

}  // namespace content

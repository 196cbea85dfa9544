#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace content {

// A harbour pool on the quay at the north end of the main avenue, where the robot can swim:
// a ramp up from the avenue's end to a deck, a slipway down from the deck into deep water, and
// a basin walled on its other three sides. The water is a "Water" trigger, so the robot floats
// in it and a camera dipped under its surface sees water. The slipway is the way out again.
class CityPool {
 public:
  static constexpr float kSurface = 1.9f;  ///< the water's top, above the street

  static void Build(engine::SceneObject& world, bool winter);
};

}  // namespace content

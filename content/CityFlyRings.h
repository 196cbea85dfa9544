#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace content {

// Rings in the sky over the city, a round from the jet's pad south down its avenue, west over
// the south blocks, north up the west side and back east: each pays its coins once to the jet
// flying through it. They are there only while the jet is out.
class CityFlyRings {
 public:
  static constexpr int kRings = 8;
  static constexpr float kOpening = 6.0f;  ///< metres from the ring's middle to its rim

  static void Build(engine::SceneObject& world);
};

}  // namespace content

#pragma once

namespace engine {
class SceneObject;
}  // namespace engine

namespace content {

// The edge of the city: a sea all round, a low sea wall along the quay with a tall invisible
// barrier behind it (walking, driving and flying all stop there), a ceiling for the flying
// forms, and a guard that puts a player who falls out of the world back on the nearest street.
class CityBounds {
 public:
  // The street grid the city is laid out on: streets every `pitch` metres, `blocks` each way
  // from the centre, and half a block of ground past the outermost ones.
  struct Grid {
    int blocks = 3;
    float pitch = 40.0f;
    float streetWidth = 12.0f;
  };
  static constexpr float kFlightCeiling = 80.0f;  ///< metres; the tallest tower is about half that
  static constexpr float kKillHeight = -20.0f;

  // `player` is the parent of the player's forms.
  static void Build(engine::SceneObject& world, engine::SceneObject& player, const Grid& grid, bool winter);
  // Half the width of the ground: the quay's inner line is this far from the centre.
  static float HalfSize(const Grid& grid);
};

}  // namespace content

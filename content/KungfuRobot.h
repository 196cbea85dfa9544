#pragma once
#include <memory>

namespace engine {
struct AnimatorController;
class SceneObject;
}  // namespace engine

namespace game {
class KickBoxingHandler;
}  // namespace game

namespace content {

// What a player robot needs for kung-fu mode: the stick in its right fist (hidden until the
// mode), the strike volumes in front of it (the stick's long capsule across its front, the
// punch's sphere at chest height, the kick's low down), the slide's trail at its feet, its
// voice for the moves, the moves' animator states whose key frames switch the strikes, and the
// rig's poses that show each move. The HUD and the offer are wired by the city.
class KungfuRobot {
 public:
  // Seconds each move's state plays; its strike is on for the middle of it.
  static constexpr float kSpringJumpSeconds = 1.0f;
  static constexpr float kStickSeconds = 0.8f;
  static constexpr float kRollStickSeconds = 1.0f;
  static constexpr float kPunchSeconds = 0.5f;
  static constexpr float kKickSeconds = 0.6f;
  static constexpr float kSlideSeconds = 0.9f;

  static game::KickBoxingHandler& Equip(engine::SceneObject& robot);

  // The robot's states plus the kung-fu moves, made once from the first controller asked for.
  static std::shared_ptr<const engine::AnimatorController> WithMoves(const engine::AnimatorController& base);

 private:
  static void Poses(engine::SceneObject& robot);
};

}  // namespace content

#pragma once
#include <memory>

namespace engine {
class ObjectTemplates;
class Renderer;
class SceneObject;
struct AnimatorController;
}  // namespace engine

namespace kits {
class ProjectilePool;
}  // namespace kits

namespace game {

// The city's enemy robots as the spawner puts them down: the walker body on a capsule that
// shots and powers find, a crowd agent, the animator with its cross-faded states, and the AI
// of its kind. The brawler runs up and punches, the gunner stops at range and fires both hand
// guns from its attack clip, the ranged one walks in and fires single shots along a clear line.
class EnemyRobot {
 public:
  enum class Kind { Brawler, Gunner, Ranged };

  // On an actor placed where it should stand (moved to the nearest walkable point within
  // kFindGround); returns the body's main part.
  static engine::Renderer& Build(engine::SceneObject& actor, Kind kind);
  // The mix the spawner puts down, by its spawn count: in six, three brawlers, two gunners and
  // a ranged one (last, so the first wave holds none).
  static Kind Pick(unsigned n);
  // The enemies' animator states: locomotion blended by "Speed", "Attack" while the bool
  // "Attack" holds (its clip calls the fist's blow or the hand guns), "Hit" on "HitReaction".
  static std::shared_ptr<const engine::AnimatorController> Controller(bool guns);
  // The hand guns' shots, one pool per scene, made when first asked for.
  static kits::ProjectilePool& Shots();
  // Build and what a spawned enemy also carries: the far-away despawn (a human of the
  // spawner's count) and the damage receiver with its death effect (winter's in winter).
  static void Spawned(engine::SceneObject& actor, Kind kind);
  // The three enemy robots as spawned ("EnemyBrawler", "EnemyGunner", "EnemyRanged"), the
  // ranged enemy's shot ("EnemyBullet") and the laser car ("LaserCar") as templates, for scenes
  // and spawners to put down; each registered once.
  static void RegisterTemplates(engine::ObjectTemplates& templates);
  static void RegisterTemplates();  ///< in the current runtime's templates

  static constexpr const char* kBullet = "EnemyBullet";
  static constexpr const char* kLaserCar = "LaserCar";
  static constexpr const char* kBrawler = "EnemyBrawler";
  static constexpr const char* kGunner = "EnemyGunner";
  static constexpr const char* kRanged = "EnemyRanged";
  static constexpr float kOriginHeight = 0.9f;  ///< the walker's origin above its feet
  static constexpr float kFindGround = 30.0f;
};

}  // namespace game

#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "kits/third_person/DamageTaker.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

class DragonNode;

// The city's dragon: put down at a dragon node, it climbs to its cruising height and flies from
// node to node. When the player comes within sight it dives in, circles a few metres off and
// breathes fire in bursts; each burst that finds the player hurts it. A few dragons attack at
// once, the rest keep to their rounds. It loses interest once the player is well out of sight. Its hit points are its damage receiver's; a hit makes it turn
// on whoever is near, and a power that knocks it over takes it out of its own hands (the
// receiver switches this off as the kit's AI).
class DragonEnemy : public engine::Component, public kits::DamageTaker {
 public:
  enum class Mode { TakeOff, Patrol, Attack };

  // Above the ground while it flies between nodes: over most towers, and high enough that one
  // passing over a dragon node leaves it free for the next dragon.
  float cruiseHeight = 26.0f;
  float flySpeed = 10.0f;
  float turnSpeed = 140.0f;   ///< degrees a second
  float sightRange = 45.0f;   ///< it dives at a player this near
  float loseRange = 70.0f;    ///< and goes back to its rounds past this
  float circleRadius = 12.0f;  ///< from the player while it attacks
  float circleHeight = 1.5f;   ///< its feet above the player's while it attacks: its body at eye level
  float breathRange = 14.0f;
  float breathEvery = 4.0f;    ///< seconds from one burst to the next
  float breathSeconds = 1.0f;  ///< how long a burst shows
  int breathDamage = 3;        ///< to the player's receiver, once a burst
  // Dragons at the player at once; the others keep to their rounds until one is gone.
  static constexpr int kMaxAttackers = 3;
  engine::Handle<engine::SceneObject> flame;  ///< shown while it breathes

  Mode State() const { return mode_; }
  bool Breathing() const { return breathLeft_ > 0.0f; }

  void TakeDamage(const kits::DamageRecord& damage) override;

  // The dragon's flight, fire and this component on a body that already has its looks; the
  // flame is made in front of `mouth` (a local point).
  static void Equip(engine::SceneObject& dragon, const engine::Vector3& mouth);

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  bool RoomToAttack() const;
  void Patrol(const engine::Vector3& at, float dt);
  void Attack(const engine::SceneObject& player, const engine::Vector3& at, float dt);
  // Flies toward `target` at `speed` and turns its nose along the way.
  void FlyTo(const engine::Vector3& target, float speed, float dt);
  void PickNextNode(const engine::Vector3& at);
  void Breathe(engine::SceneObject& player, float dt);
  void ShowFlame(bool shown);

  Mode mode_ = Mode::TakeOff;
  engine::Vector3 home_{0.0f};     ///< where it was put down
  engine::Vector3 waypoint_{0.0f}; ///< the node it flies to, at cruising height
  float climb_ = 0.0f;             ///< extra height to clear what stands in its way
  float lookAheadIn_ = 0.0f;       ///< seconds to its next look ahead for buildings
  float orbit_ = 0.0f;             ///< its angle round the player, radians
  float breathIn_ = 0.0f;          ///< seconds to its next burst
  float breathLeft_ = 0.0f;        ///< seconds the burst goes on
  float yaw_ = 0.0f;               ///< its heading, degrees
  unsigned picks_ = 0;
};

}  // namespace game

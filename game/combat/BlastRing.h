#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// The blast seen: a ring of glowing shards on the ground that races out to the blast's reach
// and fades as it goes, over a flash at the centre. It removes itself when done.
class BlastRing : public engine::Component {
 public:
  static constexpr int kShards = 28;

  float radius = 15.0f;   ///< where the ring ends: the blast's reach
  float seconds = 0.6f;   ///< how long it takes to get there

  static inline const engine::Vector4 kFire{1.0f, 0.62f, 0.15f, 1.0f};

  // A ring at `at`, on a fresh object of the current scene.
  static BlastRing& Spawn(const engine::Vector3& at, float radius, const engine::Vector4& colour = kFire);

  float Age() const { return age_; }
  float CurrentRadius() const;

  void OnFrame() override;

 private:
  void Build(const engine::Vector4& colour);
  void Place();

  float age_ = 0.0f;
};

}  // namespace game

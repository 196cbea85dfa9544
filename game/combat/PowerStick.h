#pragma once
#include "game/combat/StrikeVolume.h"

namespace engine {
class CapsuleCollider;
}  // namespace engine

namespace game {

// The kung-fu stick: a capsule along the stick that knocks what it meets along the fighter's
// facing. The fighting mode that swings it says which shot it is: a plain shot lifts its
// targets as it pushes them, a rolling shot pushes them flat; with neither it strikes nothing.
class PowerStick : public StrikeVolume {
 public:
  static constexpr float kEnemyPush = 15.0f;
  static constexpr float kVehiclePush = 50.0f;
  static constexpr float kLift = 0.75f;  ///< added upward to the facing by a plain shot

  engine::Handle<engine::CapsuleCollider> capsuleCollider;
  // Set by the fighting mode with the shot it plays.
  bool isSimpleStickShot = false;
  bool isRollStickShot = false;

 protected:
  void Strike(engine::Collider& other) override;
  engine::Collider* Volume() const override;
  std::vector<engine::Collider*> Touching(engine::Collider& volume) const override;
};

}  // namespace game

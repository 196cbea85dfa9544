#pragma once
#include "engine/scene/Component.h"

namespace game {

// Makes an enemy's body move with its animator: the speed its agent walks goes to the animator
// ("Speed", which blends its locomotion), and the attack state, cross-faded in and out, drives
// the rig's attack poses through the attack clip: a fist winds up, strikes at the clip's blow and
// comes back; guns come up level. The rig's gait does the legs. Once its agent lets go (a
// knock-over) its trigger capsule turns solid, so the flung body lands.
class EnemyMotion : public engine::Component {
 public:
  bool guns = false;  ///< hand guns instead of a fist

  // Rig poses this drives (added by the enemy's builder).
  static constexpr const char* kWindUp = "EnemyWindUp";
  static constexpr const char* kStrike = "EnemyStrike";
  static constexpr const char* kAim = "EnemyAim";

  // After the animator's step, before the rig poses the joints.
  void OnAnimatorMove() override;

 private:
  float phase_ = 0.0f;  // where the attack clip was, kept while it fades out
};

}  // namespace game

#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// Added by the hammer's magnet to what it caught: pulls the object to the magnet point, and
// takes the hammer's kick ("ApplyKick"), which flings it and kills it 2 s later.
class TranslateTowardsRobot : public engine::Component {
 public:
  static constexpr float kPullSpeed = 20.0f;  ///< metres a second
  static constexpr float kNear = 5.0f;        ///< the pull stops this close
  static constexpr double kDeadAfterKick = 2.0;
  static constexpr int kDeathDamage = 5000;

  engine::Handle<engine::SceneObject> TargetPos;
  bool stop = false;
  bool Istranslate = false;
  bool IstranslateUp = false;

  TranslateTowardsRobot();

  void ApplyKick(const engine::Vector3& dir);
  void Dead();

  void OnCreate() override;
  void OnFrame() override;
};

}  // namespace game

#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Collider;
class SceneObject;
class SphereCollider;
}  // namespace engine

namespace game {

// A grab hand of the robot. Switched on, it takes the first car (TargetItem 1) or enemy
// (TargetItem 2) that comes into its volume and holds it in the hand; switched off, it throws
// what it holds along the robot's facing.
class Pick : public engine::Component {
 public:
  static constexpr float kThrow = 100.0f;

  engine::Handle<engine::SphereCollider> pick;
  engine::Handle<engine::Collider> other;
  int Item = 0;        ///< 0 empty, else the TargetItem of what is held
  int TargetItem = 1;  ///< 1 takes vehicles, 2 enemies

  // A hand of `radius` under `robot` at `at` (robot space), off until a pick switches it on.
  static Pick& Build(engine::SceneObject& robot, const char* name, const engine::Vector3& at, int targetItem,
                     float radius);

  void ___Throw();

  void OnCreate() override;
  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;

 private:
  void TryGrab();
  void Grab(engine::SceneObject& target);
};

}  // namespace game

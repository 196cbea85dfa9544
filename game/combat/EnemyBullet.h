#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace game {

// A ranged enemy's shot: a small body flown by its velocity. Each physics step it looks along
// the way it came for the first thing it passed through; a hit hands its damage to the damage
// receiver of what it struck and the shot is gone. It never hits its shooter, and
// goes by itself after `lifeSeconds`.
class EnemyBullet : public engine::Component {
 public:
  int damage = 1;
  float lifeSeconds = 4.0f;
  engine::Handle<engine::SceneObject> shooter;

  void OnSceneStart() override;
  void OnPhysicsStep() override;

 private:
  engine::Vector3 last_{0.0f};
  bool spent_ = false;
};

}  // namespace game

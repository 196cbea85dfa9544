/*
 * Replaces an enemy with an object spawned from a template where it stood. Both exposed methods go
 * through SpawnInPlace and then destroy the enemy, even when no template is set and nothing was
 * spawned.
 */
#include "game/combat/TransformEnemyToDog.h"

#include "engine/core/CheckFailure.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace game {

TransformEnemyToDog::TransformEnemyToDog() {
  ExposeMethod("SpawnTransformation", [this] { SpawnTransformation(); });
  ExposeMethod("SpawnDogTemplate", [this] { SpawnDogTemplate(); });
}

engine::SceneObject* TransformEnemyToDog::SpawnInPlace(const engine::TemplateRef& what) {
  if (!what.IsSet()) {
    engine::ReportFailureOnce("TransformEnemyToDog " + Name(), "no template configured");
    return nullptr;
  }
  // About the vertical only: the new shape stands upright whatever the enemy's tilt.
  const float heading = GetTransform().EulerAngles().y;
  return &engine::Spawn(what, GetTransform().Position(), engine::EulerToQuaternion({0.0f, heading, 0.0f}));
}

void TransformEnemyToDog::SpawnTransformation() {
  engine::Log::Info("Transform is working");
  engine::SceneObject* effect = SpawnInPlace(transformationTemplate);
  // Comes after the spawn, which reads this object's position and heading. The effect is a
  // separate object, so it outlives the enemy by kEffectSeconds.
  engine::Destroy(&Owner());
  if (effect != nullptr) engine::Destroy(effect, kEffectSeconds);
}

void TransformEnemyToDog::SpawnDogTemplate() {
  SpawnInPlace(dogTemplate);
  engine::Destroy(&Owner());
}

}  // namespace game

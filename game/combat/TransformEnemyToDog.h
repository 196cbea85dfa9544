#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/ObjectTemplates.h"

namespace game {

// The shape-changing enemy: its clip's events put down the change's effect (gone 2 s later)
// and then the dog, each in the enemy's place and heading, and remove the enemy.
class TransformEnemyToDog : public engine::Component {
 public:
  engine::TemplateRef dogTemplate;
  engine::TemplateRef transformationTemplate;
  bool isDog = false;

  static constexpr double kEffectSeconds = 2.0;

  TransformEnemyToDog();

  // Animation events.
  void SpawnTransformation();
  void SpawnDogTemplate();

 private:
  // The template at the enemy's position, turned to its heading; nullptr without one.
  engine::SceneObject* SpawnInPlace(const engine::TemplateRef& what);
};

}  // namespace game

#pragma once
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"
#include "game/vehicle_combat/objectives/MassObjectSpawnBlocker.h"

namespace tarsk::kestrel {

// Fills a sphere around itself, once when the scene starts, with copies of one object (rocks,
// asteroids, debris): one candidate per cell of a box-shaped grid, pushed a random way, turned
// and sized at random, bigger toward the centre. Copies become its children.
class MassObjectSpawner : public engine::Component {
 public:
  engine::TemplateRef objectTemplate;
  float randomRotation = 0.0f;  ///< fraction of a full turn allowed on each axis
  int numX = 20, numY = 2, numZ = 20;
  float spacingX = 300.0f, spacingY = 300.0f, spacingZ = 300.0f;
  float minRandomOffset = 20.0f, maxRandomOffset = 20.0f;
  float minRandomScale = 1.0f, maxRandomScale = 3.0f;
  /// The size factor runs from minScaleAmount (curve 0) to maxScaleAmount (curve 1).
  float minScaleAmount = 1.0f, maxScaleAmount = 2.0f;
  engine::AnimationCurve distanceScaleCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
  float distanceCutoff = 1000.0f;  ///< radius of the filled sphere
  float maxDistMargin = 0.0f;      ///< how far beyond it a point is still kept, pulled onto it
  std::vector<engine::Handle<MassObjectSpawnBlocker>> spawnBlockers;

  void OnSceneStart() override;

 private:
  void SpawnCell(const engine::Vector3& cell);
};

}  // namespace tarsk::kestrel

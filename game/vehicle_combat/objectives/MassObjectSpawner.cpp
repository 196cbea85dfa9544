/*
 * Fills a sphere with randomly placed, turned and sized copies of a template. OnSceneStart walks a
 * grid centred on this object and hands each cell to SpawnCell, which moves the point, may reject
 * it by distance or blocker, and only then spawns.
 */
#include "game/vehicle_combat/objectives/MassObjectSpawner.h"

#include "engine/core/MathUtil.h"
#include "engine/core/Random.h"
#include "engine/scene/World.h"

namespace tarsk::kestrel {

void MassObjectSpawner::OnSceneStart() {
  if (!objectTemplate.IsSet()) return;
  const engine::Vector3 centre = GetTransform().Position();
  const engine::Vector3 spacing(spacingX, spacingY, spacingZ);
  const engine::Vector3 counts(static_cast<float>(numX), static_cast<float>(numY), static_cast<float>(numZ));
  // Half the grid's span is taken off so that it is centred: 20 cells spaced 300 apart run from
  // -2850 to 2850, and 2 cells sit at -150 and 150.
  const engine::Vector3 first = centre - spacing * (counts - 1.0f) * 0.5f;
  for (int x = 0; x < numX; ++x) {
    for (int y = 0; y < numY; ++y) {
      for (int z = 0; z < numZ; ++z) {
        const engine::Vector3 index(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
        SpawnCell(first + spacing * index);
      }
    }
  }
}

void MassObjectSpawner::SpawnCell(const engine::Vector3& cell) {
  const engine::Vector3 centre = GetTransform().Position();
  const float r = engine::Random::Range(minRandomOffset, maxRandomOffset);
  engine::Vector3 p = cell + r * engine::Random::InsideUnitSphere();
  const float d = glm::length(p - centre);
  if (d > distanceCutoff) {
    // With a cutoff of 1000 and a margin of 100, a point at 1050 is pulled in to 1000 and one at
    // 1100 is dropped. A margin of 0 drops everything outside.
    if (d - distanceCutoff >= maxDistMargin) return;
    p = centre + engine::Normalized(p - centre) * distanceCutoff;
  }
  // Blockers are tested against the final position, after any pull inward.
  for (const auto& h : spawnBlockers) {
    if (const MassObjectSpawnBlocker* blocker = h.Get(); blocker != nullptr && blocker->IsBlocked(p)) return;
  }
  // A randomRotation of 0.5 allows up to 180 degrees on each axis.
  const float turn = randomRotation * 360.0f;
  const engine::Vector3 angles(engine::Random::Range(0.0f, turn), engine::Random::Range(0.0f, turn),
                               engine::Random::Range(0.0f, turn));
  engine::SceneObject& copy = engine::Spawn(objectTemplate, p, engine::EulerToQuaternion(angles));
  copy.GetTransform().SetParent(&GetTransform(), true);
  const float s = engine::Random::Range(minRandomScale, maxRandomScale);
  // The distance keeps its value from before a pull onto the sphere; no cutoff reads as the centre.
  const float c = distanceScaleCurve.Evaluate(distanceCutoff > 0.0f ? d / distanceCutoff : 0.0f);
  // With the default curve and amounts, a copy halfway out has c = 0.5 and a factor of 1.5, so a
  // random scale of 2 gives size 3.
  const float size = s * engine::LerpUnclamped(minScaleAmount, maxScaleAmount, c);
  copy.GetTransform().SetLocalScale(engine::Vector3(size));
}

}  // namespace tarsk::kestrel

/*
 * Stores a line's points as given and converts them to world space on request, which the bounds
 * are then built from.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/CheckFailure.h"
#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::SetPosition(std::ptrdiff_t index, const Vector3& position) { At(positions_, index) = position; }

Vector3 LineRenderer::GetPosition(std::ptrdiff_t index) const { return At(positions_, index); }

std::vector<Vector3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions_;
  std::vector<Vector3> out;
  out.reserve(positions_.size());
  // Converted afresh on each call, so the result follows the object as it moves.
  for (const Vector3& p : positions_) out.push_back(GetTransform().TransformPoint(p));
  return out;
}

Bounds LineRenderer::GetBounds() const {
  std::vector<Vector3> points = WorldPositions();
  // Without points there is no front(), so an empty line gets a zero-sized box at the object's
  // position.
  if (points.empty()) return Bounds{GetTransform().Position(), Vector3(0.0f)};
  Bounds bounds{points.front(), Vector3(0.0f)};
  for (const Vector3& p : points) bounds.Encapsulate(p);
  return bounds;
}

}  // namespace engine

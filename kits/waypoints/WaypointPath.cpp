/*
 * Answers from the transform's current children with nothing cached, so adding, moving or
 * reordering them changes the path at once.
 */
#include "kits/waypoints/WaypointPath.h"

#include <string>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace kits {

std::size_t WaypointPath::Count() const { return GetTransform().ChildCount(); }

engine::Vector3 WaypointPath::Point(std::size_t index) const {
  const std::size_t n = Count();
  if (n == 0) return GetTransform().Position();
  return GetTransform().GetChild(static_cast<std::ptrdiff_t>(index % n)).Position();
}

std::size_t WaypointPath::Next(std::size_t index) const {
  const std::size_t n = Count();
  if (n == 0) return 0;
  if (index + 1 < n) return index + 1;
  // On an open path of 4 points, 3 is followed by 3, which WaypointMover takes as the end.
  return closed ? 0 : n - 1;
}

void WaypointPath::AddPoint(const engine::Vector3& worldPosition) {
  engine::SceneObject& point =
      Owner().GetScene().CreateObject("Waypoint" + std::to_string(Count()), &GetTransform());
  // Set as a world position after parenting, so the path's own transform does not shift the point.
  point.GetTransform().SetPosition(worldPosition);
}

}  // namespace kits

#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kits {

// A path of points in the world for things that fly or drive along it (WaypointMover). The
// points are the world positions of this object's children, in sibling order, so a path is laid
// out in the scene like anything else and moves with its parent. A closed path runs from its last
// point back to its first.
class WaypointPath : public engine::Component {
 public:
  bool closed = true;

  std::size_t Count() const;
  // The point at `index`, wrapped round the path; the path's own position when it has none.
  engine::Vector3 Point(std::size_t index) const;
  // The index after `index`: round to the start on a closed path, held at the end on an open one.
  std::size_t Next(std::size_t index) const;

  // Lays the path's points out as children (replacing none): for builders and tests.
  void AddPoint(const engine::Vector3& worldPosition);
};

}  // namespace kits

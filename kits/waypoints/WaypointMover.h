#pragma once
#include <cstddef>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace kits {

class WaypointPath;

// Moves its object along a WaypointPath at a steady speed, point after point, and turns its
// heading toward where it goes (about the vertical only, so a flyer stays level while it
// climbs). It moves the transform itself, in straight lines through every point (no corner is
// cut): for things that fly over the city and collide with nothing. On an open path it stops at
// the last point.
class WaypointMover : public engine::Component {
 public:
  engine::Handle<WaypointPath> path;
  float speed = 8.0f;            ///< metres per second
  float turnSpeed = 90.0f;       ///< degrees a second

  // Starts over toward point `index` of the path (a new path, or a jump back to the start).
  void SetPath(WaypointPath* newPath, std::size_t index = 0);
  std::size_t TargetIndex() const { return target_; }
  // Points reached since the path was set.
  std::size_t Reached() const { return reached_; }
  bool Finished() const { return finished_; }

  void OnFrame() override;

 private:
  std::size_t target_ = 0;
  std::size_t reached_ = 0;
  bool finished_ = false;
};

}  // namespace kits

/*
 * Keeps a list of timed points, oldest first, along an object's path. OnLateFrame drops the
 * expired ones, then adds the current position if it is far enough from the newest.
 */
#include "engine/render/TrailRenderer.h"

#include <glm/geometric.hpp>

#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {

std::vector<Vector3> TrailRenderer::GetPositions() const {
  std::vector<Vector3> out;
  out.reserve(points_.size());
  for (const Point& p : points_) out.push_back(p.position);
  return out;
}

void TrailRenderer::SetPositions(const std::vector<Vector3>& positions) {
  double now = Time::SinceStart();
  // A shorter list cuts points off the newest end.
  points_.resize(positions.size(), Point{Vector3(0.0f), now});
  for (std::size_t i = 0; i < positions.size(); ++i) points_[i].position = positions[i];
}

Bounds TrailRenderer::GetBounds() const {
  // Starts from the object itself, so an empty trail still has a place.
  Bounds bounds{GetTransform().Position(), Vector3(0.0f)};
  for (const Point& p : points_) bounds.Encapsulate(p.position);
  return bounds;
}

void TrailRenderer::OnActivate() {
  Renderer::OnActivate();
  points_.clear();  // a re-shown object starts a fresh trail instead of one line back to where it hid
}

void TrailRenderer::OnLateFrame() {
  double now = Time::SinceStart();
  // Runs before the emitting test, so a trail that has stopped emitting still runs out.
  std::erase_if(points_, [&](const Point& p) { return now - p.born > time; });
  if (!emitting) return;
  Vector3 here = GetTransform().Position();
  if (points_.empty() || glm::distance(points_.back().position, here) >= minVertexDistance) {
    points_.push_back(Point{here, now});
  }
}

}  // namespace engine

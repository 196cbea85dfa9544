#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// Leaves a ribbon behind the moving object: after each frame it adds the object's position
// once it has moved minVertexDistance, and drops points older than `time` scaled seconds.
class TrailRenderer : public Renderer {
 public:
  void Clear() { points_.clear(); }
  std::size_t PositionCount() const { return points_.size(); }
  // World positions, oldest first.
  std::vector<Vector3> GetPositions() const;
  // Replaces the positions. Points keep their ages by index (so shifting every point keeps the
  // trail's timing); extra points count as new.
  void SetPositions(const std::vector<Vector3>& positions);

  Bounds GetBounds() const override;
  void OnLateFrame() override;
  void OnActivate() override;

  float time = 5.0f;  ///< seconds a point lives
  float minVertexDistance = 0.1f;
  bool emitting = true;
  float startWidth = 0.2f;  ///< at the object (newest point)
  float endWidth = 0.0f;    ///< at the tail
  Vector4 startColor{1.0f};
  Vector4 endColor{1.0f, 1.0f, 1.0f, 0.0f};

 private:
  struct Point {
    Vector3 position;
    double born;  // scaled time
  };
  std::vector<Point> points_;
};

}  // namespace engine

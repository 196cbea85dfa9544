#pragma once
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A polyline drawn as a ribbon facing the camera, its width and colour running from start to
// end. Positions are in world space, or relative to the object when useWorldSpace is false.
class LineRenderer : public Renderer {
 public:
  std::size_t PositionCount() const { return positions_.size(); }
  // Grows with points at the origin, or drops points from the end.
  void SetPositionCount(std::size_t count) { positions_.resize(count, Vector3(0.0f)); }
  void SetPosition(std::ptrdiff_t index, const Vector3& position);  // checked
  Vector3 GetPosition(std::ptrdiff_t index) const;                  // checked
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& GetPositions() const { return positions_; }
  // The points in world space, whichever space they are kept in.
  std::vector<Vector3> WorldPositions() const;

  Bounds GetBounds() const override;

  bool useWorldSpace = true;
  float startWidth = 0.1f;
  float endWidth = 0.1f;
  Vector4 startColor{1.0f};
  Vector4 endColor{1.0f};

 private:
  std::vector<Vector3> positions_;
};

}  // namespace engine

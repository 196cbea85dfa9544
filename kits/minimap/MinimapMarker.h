#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace kits {

// Marks its object on the minimap with a coloured dot while the marker is on.
class MinimapMarker : public engine::Component {
 public:
  engine::Vector4 colour{1.0f, 0.85f, 0.1f, 1.0f};
  float size = 10.0f;  ///< dot edge, in UI units

  void SetActive(bool on) { isActive_ = on; }
  bool IsActive() const { return isActive_; }

 private:
  bool isActive_ = true;
};

}  // namespace kits

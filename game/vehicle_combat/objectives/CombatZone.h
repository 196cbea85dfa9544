#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

// The box a fight is kept inside. Positions are clamped about the zone's own origin, in its own
// axes; the box's centre only places the outline drawn for a designer.
class CombatZone : public engine::Component {
 public:
  struct Box {
    engine::Vector3 center{0.0f};
    engine::Vector3 extents{500.0f};  ///< half sizes, in the zone's local space
  };
  Box bounds;

  virtual engine::Vector3 ClampToBounds(const engine::Vector3& position) const;
};

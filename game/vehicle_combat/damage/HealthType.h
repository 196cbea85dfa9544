#pragma once
#include "engine/core/Math.h"

namespace tarsk::kestrel {

// A kind of health (armour, shield, ...). A data record compared by identity: two parts share a
// health type only when they point at the same record, which outlives every scene using it.
struct HealthType {
  engine::Vector4 m_Color{1.0f};  ///< the colour HUD effects use for this kind of health
  const engine::Vector4& Color() const { return m_Color; }
};

}  // namespace tarsk::kestrel

/*
 * Turns pointer positions inside a round stick into a two-axis value. The input system, joined at
 * construction, polls that value in each input phase, and painting draws the knob from the same
 * value.
 */
#include "kits/touch_controls/OnScreenJoystick.h"

#include <algorithm>

#include "kits/touch_controls/TouchInputSystem.h"

namespace kits {

OnScreenJoystick::OnScreenJoystick(std::string xAxis, std::string yAxis)
    : xAxis_(std::move(xAxis)), yAxis_(std::move(yAxis)) {
  TouchInputSystem::Current().Register(*this);
}

void OnScreenJoystick::Follow(const Pointer& p) {
  const engine::Vector2 centre = (p.rect.min + p.rect.max) * 0.5f;
  const float radius = std::min(p.rect.max.x - p.rect.min.x, p.rect.max.y - p.rect.min.y) * 0.5f;
  if (radius <= 0.0f) return;
  // Screen y grows downwards; the stick's +y is up.
  engine::Vector2 v((p.position.x - centre.x) / radius, (centre.y - p.position.y) / radius);
  const float length = glm::length(v);
  // Beyond the rim only the direction counts: (3, 4) has length 5 and becomes (0.6, 0.8).
  if (length > 1.0f) v /= length;
  value_ = v;
}

// Zeroed so that a stick hidden in mid-drag does not come back still deflected.
void OnScreenJoystick::OnDeactivate() {
  Selectable::OnDeactivate();
  value_ = engine::Vector2(0.0f);
}

void OnScreenJoystick::Paint(const Placement& where, engine::UiDrawList& out) const {
  const engine::Vector2 size = where.rect.max - where.rect.min;
  const float radius = std::min(size.x, size.y) * 0.5f;
  const engine::Vector2 centre = (where.rect.min + where.rect.max) * 0.5f;
  out.AddQuad({{centre - radius, centre + radius}, {1.0f, 1.0f, 1.0f, 0.25f}, {}, 1.0f, radius});
  const float knob = radius * 0.45f;
  // The knob's travel stops where it touches the rim: radius 100 gives a knob of 45 and a travel
  // of 55.
  const engine::Vector2 at = centre + engine::Vector2(value_.x, -value_.y) * (radius - knob);
  out.AddQuad({{at - knob, at + knob}, {1.0f, 1.0f, 1.0f, 0.6f}, {}, 1.0f, knob});
}

}  // namespace kits

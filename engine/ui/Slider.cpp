/*
 * Keeps a number inside a range, tells listeners when it changes, and draws it as a bar. Pointer,
 * gamepad and code changes all end in Set, which clamps, drops non-changes and then notifies.
 * Changing the range or the rounding runs the current value through Set again, so listeners may
 * hear from those calls too.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/scene/Runtime.h"

namespace engine {

Slider::Slider(float minValue, float maxValue, float value) : min_(minValue), max_(maxValue) {
  value_ = Clamp(value);
}

float Slider::Clamp(float v) const {
  // Rounding comes before the limits, so the limits win: with a maximum of 2.5, 2.6 rounds to 3
  // and ends at 2.5.
  if (wholeNumbers_) v = std::round(v);
  if (v < min_) v = min_;
  if (v > max_) v = max_;
  return v;
}

void Slider::Set(float v, bool notify) {
  // NaN would pass both limit checks in Clamp and, never equal to itself, would count as a change
  // each time.
  if (std::isnan(v)) return;  // keeps the last good value
  const float clamped = Clamp(v);
  if (clamped == value_) return;
  value_ = clamped;
  if (notify) Runtime::Current().Call(*this, "slider value changed", [&] { onValueChanged_.Invoke(value_); });
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::SetMinValue(float v) {
  min_ = v;
  // The limit just set wins and pushes the other: a minimum of 5 on 0..1 gives 5..5 and the value
  // 5.
  if (max_ < min_) max_ = min_;
  Set(value_, true);
}

void Slider::SetMaxValue(float v) {
  max_ = v;
  if (min_ > max_) min_ = max_;
  Set(value_, true);
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, true);
}

float Slider::NormalizedValue() const { return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f; }
void Slider::SetNormalizedValue(float t) { SetValue(min_ + (max_ - min_) * t); }

void Slider::SetColours(const Vector4& background, const Vector4& fill, const Vector4& handle) {
  background_ = background;
  fill_ = fill;
  handle_ = handle;
}

void Slider::Paint(const Placement& where, UiDrawList& out) const {
  const Vector4 tint = CurrentTint();
  const float t = NormalizedValue();
  if (background_.a > 0.0f) out.AddQuad({where.rect, background_ * tint, {}, 1.0f, 0.0f});
  if (fill_.a > 0.0f && t > 0.0f) {
    UiDrawList::Rect r = where.rect;
    r.max.x = r.min.x + (r.max.x - r.min.x) * t;
    out.AddQuad({r, fill_ * tint, {}, 1.0f, 0.0f});
  }
  if (handle_.a > 0.0f) {
    const float h = where.rect.max.y - where.rect.min.y;
    const float x = where.rect.min.x + (where.rect.max.x - where.rect.min.x) * t;
    // As wide as the bar is high and centred on x, so it overhangs by half its width at either
    // end. A bar 200 by 20 at t 0.25 has it at 40..60.
    UiDrawList::Rect r{{x - h * 0.5f, where.rect.min.y}, {x + h * 0.5f, where.rect.max.y}};
    out.AddQuad({r, handle_ * tint, {}, 1.0f, h * 0.5f});
  }
}

void Slider::SetFromPointer(const Pointer& p) {
  const float width = p.rect.max.x - p.rect.min.x;
  if (width <= 0.0f) return;
  float t = (p.position.x - p.rect.min.x) / width;
  t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const Pointer& p) { SetFromPointer(p); }
void Slider::OnPointerDrag(const Pointer& p) { SetFromPointer(p); }

bool Slider::OnMove(const Vector2& direction) {
  if (direction.x == 0.0f) return false;
  // Ten steps cross the range: 0..50 moves by 5.
  const float step = wholeNumbers_ ? 1.0f : (max_ - min_) * 0.1f;
  SetValue(value_ + (direction.x > 0.0f ? step : -step));
  return true;
}

}  // namespace engine

#pragma once
#include "engine/messaging/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A horizontal bar with a value between a minimum and a maximum. Every change of the value
// (by code, pointer drag or gamepad) is clamped and then told to the value-changed listeners.
class Slider : public Selectable {
 public:
  Slider() = default;
  Slider(float minValue, float maxValue, float value);

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  float Value() const { return value_; }
  // Clamped (and rounded with whole numbers); listeners hear only real changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0..1 between min and max (0 when they coincide).
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);

  Event<float>& OnValueChanged() { return onValueChanged_; }

  // Drawing: a background bar, the filled part, and a handle (alpha 0 hides a part).
  void SetColours(const Vector4& background, const Vector4& fill, const Vector4& handle);

  void Paint(const Placement& where, UiDrawList& out) const override;
  void OnPointerDown(const Pointer& p) override;
  void OnPointerDrag(const Pointer& p) override;
  bool OnMove(const Vector2& direction) override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void SetFromPointer(const Pointer& p);

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  Event<float> onValueChanged_;
  Vector4 background_{0.15f, 0.15f, 0.18f, 1.0f};
  Vector4 fill_{0.25f, 0.75f, 0.35f, 1.0f};
  Vector4 handle_{0.0f};
};

}  // namespace engine

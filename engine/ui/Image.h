#pragma once
#include <string>

#include "engine/ui/UiElement.h"

namespace engine {

// A coloured rectangle, optionally showing a named sprite, optionally filled only in part.
class Image : public UiElement {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 0..3 corners.

  Image() = default;
  explicit Image(const Vector4& colour) : colour_(colour) {}

  const Vector4& Colour() const { return colour_; }
  void SetColour(const Vector4& colour) { colour_ = colour; }
  const std::string& Sprite() const { return sprite_; }
  void SetSprite(std::string name) { sprite_ = std::move(name); }

  Type GetType() const { return type_; }
  void SetType(Type type) { type_ = type; }
  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  int FillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int origin) { fillOrigin_ = origin; }
  // Clamped to 0..1 (a value that is not a number reads as 0).
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  void Paint(const Placement& where, UiDrawList& out) const override;

 private:
  Vector4 colour_{1.0f};
  std::string sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Horizontal;
  int fillOrigin_ = 0;
  float fillAmount_ = 1.0f;
};

}  // namespace engine

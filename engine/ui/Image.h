#pragma once
#include <string>
#include <type_traits>

#include "engine/ui/UiElement.h"

namespace engine {

// A coloured rectangle, optionally showing a named sprite, optionally filled only in part
// (a bar, a gauge, a cooldown sweep).
class Image : public UiElement {
 public:
  enum class Type { Simple, Filled };
  using FillMethod = UiDrawList::FillMethod;
  // Where a fill starts, as FillOrigin() numbers per method (an unknown number reads as 0):
  //   Horizontal: 0 left, 1 right.               Vertical: 0 bottom, 1 top.
  //   Radial90 (pivot on a corner):  0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right.
  //   Radial180 (pivot on an edge's middle, sweeping the half beyond it): 0 bottom, 1 left,
  //     2 top, 3 right.
  //   Radial360 (pivot in the centre, sweeping from the side named): 0 bottom, 1 right,
  //     2 top, 3 left.
  // Radial fills sweep clockwise on screen unless told otherwise. The sweep stretches with
  // the rectangle, so it passes the corners at the same amounts whatever the shape: 1/2 for
  // Radial90, 1/4 and 3/4 for Radial180, every odd eighth for Radial360.
  enum class OriginHorizontal { Left, Right };
  enum class OriginVertical { Bottom, Top };
  enum class Origin90 { BottomLeft, TopLeft, TopRight, BottomRight };
  enum class Origin180 { Bottom, Left, Top, Right };
  enum class Origin360 { Bottom, Right, Top, Left };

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
  template <typename Origin>
    requires std::is_enum_v<Origin>
  void SetFillOrigin(Origin origin) {
    fillOrigin_ = static_cast<int>(origin);
  }
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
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
  bool fillClockwise_ = true;
  float fillAmount_ = 1.0f;
};

}  // namespace engine

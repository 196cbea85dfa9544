#pragma once
#include <string>

#include "engine/ui/Selectable.h"

namespace kits {

// An on-screen stick: dragging inside its rectangle feeds two axes (by default "Horizontal"
// and "Vertical"), -1..1 from the centre to the edge, +y up; letting go returns it to zero.
class OnScreenJoystick : public engine::Selectable {
 public:
  explicit OnScreenJoystick(std::string xAxis = "Horizontal", std::string yAxis = "Vertical");

  const std::string& XAxis() const { return xAxis_; }
  const std::string& YAxis() const { return yAxis_; }
  const engine::Vector2& Value() const { return value_; }

  void OnPointerDown(const Pointer& p) override { Follow(p); }
  void OnPointerDrag(const Pointer& p) override { Follow(p); }
  void OnPointerUp(const Pointer&) override { value_ = engine::Vector2(0.0f); }
  void OnDeactivate() override;
  void Paint(const Placement& where, engine::UiDrawList& out) const override;

 private:
  void Follow(const Pointer& p);

  std::string xAxis_;
  std::string yAxis_;
  engine::Vector2 value_{0.0f};
};

}  // namespace kits

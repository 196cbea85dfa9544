#pragma once
#include "engine/core/Math.h"
#include "engine/core/MathUtil.h"

namespace tarsk::utilities::ui {

// A colour taken apart as hue, saturation and value (the value standing for lightness) plus alpha.
struct ColorParameters {
  float alpha = 1.0f;
  float hue = 0.0f;
  float saturation = 0.0f;
  float lightness = 0.0f;

  static ColorParameters From(const engine::Vector4& rgba) {
    const engine::Vector3 hsv = engine::RgbToHsv(rgba);
    return ColorParameters{rgba.a, hsv.x, hsv.y, hsv.z};
  }
};

}  // namespace tarsk::utilities::ui

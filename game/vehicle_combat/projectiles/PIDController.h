/*
 * Turns an error and its rate of change into one control value, keeping the integral between
 * calls.
 */
#pragma once
#include <algorithm>

namespace tarsk::kestrel {

// One axis of steering feedback: proportional, integral (held within -1..1) and derivative terms.
struct PIDController {
  float proportionalCoefficient = 0.01f;
  float integralCoefficient = 0.0f;
  float derivativeCoefficient = 0.0f;
  float proportionalValue = 0.0f;
  float integralValue = 0.0f;
  float derivativeValue = 0.0f;
  float integralInfluence = 1.0f;

  void SetError(float error, float errorChangeRate) {
    proportionalValue = proportionalCoefficient * error;
    // Adds up once per call, with no time factor; zero influence freezes the sum.
    integralValue = std::clamp(integralValue + integralCoefficient * error * integralInfluence, -1.0f, 1.0f);
    derivativeValue = derivativeCoefficient * errorChangeRate;
  }
  // Influence scales the stored integral here too, so zero mutes it without erasing it.
  float GetControlValue() const { return proportionalValue + integralInfluence * integralValue + derivativeValue; }
};

}  // namespace tarsk::kestrel

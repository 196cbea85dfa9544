/*
 * Looks up states and parameters by name in list order, so the first of two equal names wins and
 * an unknown one gives nullptr.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
  for (const State& s : states) {
    if (s.name == name) return &s;
  }
  return nullptr;
}

const AnimatorController::Parameter* AnimatorController::FindParameter(std::string_view name) const {
  for (const Parameter& p : parameters) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const AnimatorController::State* AnimatorController::DefaultState() const {
  if (const State* s = FindState(defaultState)) return s;
  // A default name that matches no state also ends here.
  return states.empty() ? nullptr : &states.front();
}

}  // namespace engine

#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

// The state machine an animator runs, as data: parameters with defaults, states that play a
// clip at a speed, and transitions taken on parameter conditions or when a clip has played
// to its exit time. Transitions are instant. Shared by every animator that uses it.
struct AnimatorController {
  enum class ParameterType { Float, Int, Bool, Trigger };
  struct Parameter {
    std::string name;
    ParameterType type = ParameterType::Float;
    float defaultValue = 0.0f;  ///< bools and triggers: non-zero is true
  };
  // One clip of a blended state, full weight at `threshold` of the state's parameter.
  struct BlendMotion {
    float threshold = 0.0f;
    std::shared_ptr<const AnimationClip> clip;
  };
  struct State {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  ///< none: a state of zero length
    float speed = 1.0f;
    // A blended state: the two motions whose thresholds (ascending) enclose the parameter pose
    // the object in proportion, at one shared phase, and a cycle lasts their blended length.
    // It loops, its normalised time counts cycles, and it fires no events (`clip` is unused).
    std::string blendParameter{};
    std::vector<BlendMotion> blend{};
    bool IsBlend() const { return !blend.empty(); }
  };
  struct Condition {
    enum class Mode { If, IfNot, Greater, Less, Equals, NotEqual };
    std::string parameter;
    Mode mode = Mode::If;
    float threshold = 0.0f;
  };
  struct Transition {
    std::string from;  ///< "" = from any state
    std::string to;
    std::vector<Condition> conditions;  ///< all must hold; triggers used here are consumed
    bool hasExitTime = false;
    float exitTime = 1.0f;  ///< normalised time of the source state
    float duration = 0.0f;  ///< seconds of cross-fade; 0 switches at once
  };

  std::vector<Parameter> parameters;
  std::vector<State> states;
  std::vector<Transition> transitions;
  std::string defaultState;  ///< "" = the first state

  const State* FindState(std::string_view name) const;
  const Parameter* FindParameter(std::string_view name) const;
  const State* DefaultState() const;
};

}  // namespace engine

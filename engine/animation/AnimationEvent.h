#pragma once
#include <any>
#include <string>

namespace engine {

// A call placed on a clip's timeline: when playback crosses `time` (seconds into the clip,
// the clip's end included), the operation `function` is called by name on every component
// of the animated object that exposes it, with the optional argument.
struct AnimationEvent {
  float time = 0.0f;
  std::string function;
  std::any argument;
};

}  // namespace engine

#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/TransformCurve.h"

namespace engine {

// One animation as data, built by the content: how long it runs, whether it loops, the
// calls on its timeline and, optionally, transform curves and a root-motion track.
struct AnimationClip {
  std::string name;
  float length = 1.0f;  ///< seconds; 0 makes a state that ends as soon as it starts
  bool loop = false;
  std::vector<AnimationEvent> events;
  std::vector<TransformCurve> curves;
  // Displacement of the object since the clip's start, in its own space, by time. The
  // animator turns it into a per-frame delta for the root-motion hook.
  std::optional<TransformCurve> rootMotion;

  // A clip with no events or curves yet, to be filled in by the content that makes it.
  static std::shared_ptr<AnimationClip> Make(std::string name, float length, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->length = length;
    clip->loop = loop;
    return clip;
  }
};

}  // namespace engine

#pragma once
#include <vector>

#include "engine/scene/Handle.h"
#include "engine/scene/RuntimeSystem.h"

namespace engine {

class Animator;

// Advances every active animator in the animation phase, in the order they were activated,
// by the frame's scaled time (or real time for unscaled animators).
class AnimationSystem : public RuntimeSystem {
 public:
  // The current runtime's animation layer (registered at start with the engine's other systems).
  static AnimationSystem& Current();

  SystemOrder Order() const override { return SystemOrder::Animation; }
  void Add(Animator& animator);
  void OnAnimate(double scaledDelta) override;
  std::size_t Count() const { return animators_.size(); }

 private:
  std::vector<Handle<Animator>> animators_;
};

}  // namespace engine

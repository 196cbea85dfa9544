#include "engine/animation/AnimationSystem.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/scene/Runtime.h"

namespace engine {

AnimationSystem& AnimationSystem::Current() { return Runtime::Current().System<AnimationSystem>(); }

void AnimationSystem::Add(Animator& animator) {
  for (const auto& h : animators_) {
    if (h.Get() == &animator) return;
  }
  animators_.emplace_back(&animator);
}

void AnimationSystem::OnAnimate(double scaledDelta) {
  const TimeState& time = Runtime::Current().TimeNow();
  const double realDelta = std::min(time.unscaledDelta, time.maxFrameDelta);
  // Gone or switched-off animators leave the list; activation adds them back.
  std::erase_if(animators_, [](const Handle<Animator>& h) {
    const Animator* a = h.Get();
    return a == nullptr || !a->IsActiveAndEnabled();
  });
  // A copy: events may activate more animators while this pass runs.
  const std::vector<Handle<Animator>> pass = animators_;
  Runtime& runtime = Runtime::Current();
  for (const auto& h : pass) {
    Animator* a = h.Get();
    if (a == nullptr || !a->IsActiveAndEnabled()) continue;
    runtime.Call(*a, "animation", [&] { a->Advance(a->UsesUnscaledTime() ? realDelta : scaledDelta); });
  }
}

}  // namespace engine

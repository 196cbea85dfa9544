#include "engine/sequence/ActivationTrack.h"

#include "engine/scene/SceneObject.h"

namespace engine {

void ActivationTrack::Show(bool shown) {
  SceneObject* target = target_.Get();
  // Only a change is applied: activating an active object again would restart its callbacks.
  if (target != nullptr && target->IsActiveSelf() != shown) target->SetActive(shown);
}

void ActivationTrack::Evaluate(double time) {
  const bool inSpan = time >= from_ && time < to_;
  Show(inSpan ? shown_ : !shown_);
}

}  // namespace engine

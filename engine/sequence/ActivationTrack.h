#pragma once
#include "engine/scene/Handle.h"
#include "engine/sequence/CutsceneTrack.h"

namespace engine {

class SceneObject;

// Switches a scene object for a span of the cutscene: `shown` from `from` to `to` seconds and
// the other way outside it, the end included. Shown in the span: the cutscene's own camera, a
// prop that drops in; hidden in it: the play HUD, which comes back when the cutscene ends.
class ActivationTrack : public CutsceneTrack {
 public:
  ActivationTrack(Handle<SceneObject> target, double from, double to, bool shown = true)
      : target_(target), from_(from), to_(to), shown_(shown) {}

  double Duration() const override { return to_; }
  void Evaluate(double time) override;
  void Finish() override { Show(!shown_); }

 private:
  void Show(bool shown);

  Handle<SceneObject> target_;
  double from_, to_;
  bool shown_;
};

}  // namespace engine

#pragma once
#include <functional>

#include "engine/core/Math.h"
#include "engine/messaging/Event.h"
#include "engine/scene/Component.h"
#include "kits/tween/Ease.h"

namespace kits {

// Plays a panel's in- and out-animation with tweens, on real time so that panels over a
// paused game (time scale 0) still animate. In: the panel is shown and grows (or fades) in.
// Out: it shrinks (or fades) away and is then hidden. The custom animation is a short pulse.
class UiPanelAnimation : public engine::Component {
 public:
  enum class Style { Scale, Fade };

  void SetStyle(Style style) { style_ = style; }
  void SetDurations(float in, float out) {
    inSeconds_ = in;
    outSeconds_ = out;
  }
  void SetHideWhenOut(bool hide) { hideWhenOut_ = hide; }

  void PlayIn(std::function<void()> onComplete = {});
  void PlayOut(std::function<void()> onComplete = {});
  void PlayCustom(std::function<void()> onComplete = {});
  bool IsPlaying() const { return playing_; }

  // Told when an animation ends (after the per-call callback).
  engine::Event<>& InComplete() { return inComplete_; }
  engine::Event<>& OutComplete() { return outComplete_; }

  void OnCreate() override;

 private:
  void Stop();
  void SetAlpha(float alpha);
  void Finish(const std::function<void()>& callback, engine::Event<>& event);

  Style style_ = Style::Scale;
  float inSeconds_ = 0.3f;
  float outSeconds_ = 0.2f;
  bool hideWhenOut_ = true;
  bool playing_ = false;
  bool restKnown_ = false;
  engine::Vector3 restScale_{1.0f};
  float alpha_ = 1.0f;
  engine::Event<> inComplete_;
  engine::Event<> outComplete_;
};

}  // namespace kits

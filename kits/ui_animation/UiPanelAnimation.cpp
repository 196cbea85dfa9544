/*
 * Plays a panel in, out or as a short pulse, by scaling it or by fading the colours under it. Each
 * Play method calls Stop first, which makes sure of the rest scale and ends the tweens on the
 * object, then sets up one tween on unscaled time whose completion clears playing_ and calls back.
 * The closures hold a handle instead of a bare pointer, as the panel may be gone when they run.
 */
#include "kits/ui_animation/UiPanelAnimation.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "kits/tween/Tweener.h"

namespace kits {

using engine::Handle;

void UiPanelAnimation::OnCreate() {
  // Read once only: PlayIn sets the scale to zero later, and a reading taken then would become the
  // rest scale.
  if (!restKnown_) {
    restScale_ = GetTransform().LocalScale();
    restKnown_ = true;
  }
}

void UiPanelAnimation::Stop() {
  OnCreate();  // the rest scale, in case the panel was never active before
  // Ends the object's tweens without completing them, whoever made them, so the callback of an
  // interrupted animation is not called.
  Tweener::Kill(Owner());
  playing_ = false;
}

void UiPanelAnimation::SetAlpha(float alpha) {
  // Scales every colour's alpha by alpha / the last alpha, so the panel's own alphas keep.
  const float previous = alpha_ > 0.001f ? alpha_ : 0.001f;
  // With the last alpha at 0.5, a colour at 0.4 goes to 0.8 when alpha is set to 1. An alpha of 0
  // would wipe out the ratios between colours, so the fades use 0.001 as their low end.
  const float factor = alpha / previous;
  alpha_ = alpha;
  for (engine::Image* img : Owner().GetComponentsInChildren<engine::Image>(true)) {
    engine::Vector4 c = img->Colour();
    c.a *= factor;
    img->SetColour(c);
  }
  for (engine::Text* text : Owner().GetComponentsInChildren<engine::Text>(true)) {
    engine::Vector4 c = text->Colour();
    c.a *= factor;
    text->SetColour(c);
  }
}

void UiPanelAnimation::Finish(const std::function<void()>& callback, engine::Event<>& event) {
  // Cleared first, so an animation started from the callback keeps its own playing_ flag.
  playing_ = false;
  if (callback) callback();
  event.Invoke();
}

void UiPanelAnimation::PlayIn(std::function<void()> onComplete) {
  Stop();
  Owner().SetActive(true);
  playing_ = true;
  Handle<UiPanelAnimation> self(this);
  auto done = [self, onComplete] {
    if (UiPanelAnimation* a = self.Get()) a->Finish(onComplete, a->inComplete_);
  };
  if (style_ == Style::Scale) {
    GetTransform().SetLocalScale(engine::Vector3(0.0f));
    Tweener::Scale(Owner(), restScale_, inSeconds_).SetEase(Ease::OutBack).SetUnscaled().OnComplete(done);
  } else {
    // An interrupted scale tween, such as the one from PlayCustom, may have left another size.
    GetTransform().SetLocalScale(restScale_);
    SetAlpha(0.001f);
    Tweener::Float([self] { return self ? self->alpha_ : 1.0f; },
                   [self](float a) {
                     if (UiPanelAnimation* p = self.Get()) p->SetAlpha(a);
                   },
                   1.0f, inSeconds_)
        .SetEase(Ease::Linear)
        .SetUnscaled()
        .SetTarget(&Owner())
        .OnComplete(done);
  }
}

void UiPanelAnimation::PlayOut(std::function<void()> onComplete) {
  Stop();
  Handle<UiPanelAnimation> self(this);
  auto done = [self, onComplete] {
    UiPanelAnimation* a = self.Get();
    // With the panel gone, onComplete is not called either.
    if (a == nullptr) return;
    // Back to rest, hidden, so the next show looks right without an in-animation.
    a->GetTransform().SetLocalScale(a->restScale_);
    if (a->style_ == Style::Fade) a->SetAlpha(1.0f);
    if (a->hideWhenOut_) a->Owner().SetActive(false);
    a->Finish(onComplete, a->outComplete_);
  };
  if (!Owner().IsActiveInHierarchy()) {  // nothing on screen to animate
    done();
    return;
  }
  playing_ = true;
  if (style_ == Style::Scale) {
    Tweener::Scale(Owner(), engine::Vector3(0.0f), outSeconds_).SetEase(Ease::InBack).SetUnscaled().OnComplete(done);
  } else {
    Tweener::Float([self] { return self ? self->alpha_ : 1.0f; },
                   [self](float a) {
                     if (UiPanelAnimation* p = self.Get()) p->SetAlpha(a);
                   },
                   0.001f, outSeconds_)
        .SetEase(Ease::Linear)
        .SetUnscaled()
        .SetTarget(&Owner())
        .OnComplete(done);
  }
}

void UiPanelAnimation::PlayCustom(std::function<void()> onComplete) {
  Stop();
  GetTransform().SetLocalScale(restScale_);
  playing_ = true;
  Handle<UiPanelAnimation> self(this);
  // Two yo-yo cycles of 0.12 seconds, out to 1.15 times the rest scale and back, so the panel ends
  // at rest.
  Tweener::Scale(Owner(), restScale_ * 1.15f, 0.12f)
      .SetLoops(2, Tween::LoopType::Yoyo)
      .SetEase(Ease::OutQuad)
      .SetUnscaled()
      .OnComplete([self, onComplete] {
        if (UiPanelAnimation* a = self.Get()) {
          a->playing_ = false;
          if (onComplete) onComplete();
        }
      });
}

}  // namespace kits

#pragma once
#include <cstdint>
#include <functional>

#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"
#include "kits/tween/Ease.h"

namespace kits {

// One running tween. Made by the Tweener's factory functions and configured at once by
// chaining (`Tweener::Scale(b, v, 0.75f).SetLoops(-1, LoopType::Yoyo)`); the reference stays
// valid until the tween ends. Start values are read when the tween starts, after its delay.
class Tween {
 public:
  enum class LoopType { Restart, Yoyo };
  using Begin = std::function<void()>;         // reads the start values
  using Apply = std::function<void(float)>;    // writes the value at eased progress

  Tween(Begin begin, Apply apply, float duration);

  Tween& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  Tween& SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  // Number of cycles (1 = play once, -1 = forever); yo-yo cycles alternate direction.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart) {
    loops_ = loops == 0 ? 1 : loops;
    loopType_ = type;
    return *this;
  }
  // Unscaled tweens run on real time and keep going at time scale 0.
  Tween& SetUnscaled(bool unscaled = true) {
    unscaled_ = unscaled;
    return *this;
  }
  // The object the tween belongs to: Kill(object) ends it, and it ends when the object goes.
  Tween& SetTarget(engine::SceneObject* target);
  Tween& OnUpdate(std::function<void()> fn) {
    onUpdate_ = std::move(fn);
    return *this;
  }
  Tween& OnComplete(std::function<void()> fn) {
    onComplete_ = std::move(fn);
    return *this;
  }

  // Ends the tween where it is, or at its end value (with its completion callback).
  void Kill(bool complete = false);
  bool IsAlive() const { return !done_; }
  bool IsUnscaled() const { return unscaled_; }
  engine::SceneObject* Target() const { return target_.Get(); }
  bool HasTarget() const { return hasTarget_; }
  float Duration() const { return duration_; }

  // One step of dt seconds; false once finished. Called by the Tweener.
  bool Advance(double dt);

 private:
  friend class Tweener;
  void ApplyAt(double elapsed, bool atEnd);
  void Finish();

  Begin begin_;
  Apply apply_;
  float duration_;
  Ease ease_ = Ease::OutQuad;
  float delay_ = 0.0f;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  engine::Handle<engine::SceneObject> target_;
  bool hasTarget_ = false;
  std::function<void()> onUpdate_;
  std::function<void()> onComplete_;
  double elapsed_ = 0.0;
  bool started_ = false;
  bool done_ = false;
  std::uint64_t createdFrame_ = 0;
};

}  // namespace kits

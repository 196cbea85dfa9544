/*
 * Steps one value through delay, start, cycles and end. Advance uses up the delay, calls begin_
 * once, adds to the elapsed time and has ApplyAt turn it into eased progress for apply_. Running
 * out of cycles and Kill(true) both end in Finish, and once done_ is set further steps do nothing.
 */
#include "kits/tween/Tween.h"

#include <cmath>

#include "kits/tween/Easing.h"

namespace kits {

Tween::Tween(Begin begin, Apply apply, float duration)
    : begin_(std::move(begin)), apply_(std::move(apply)), duration_(duration > 0.0f ? duration : 0.0f) {}

Tween& Tween::SetTarget(engine::SceneObject* target) {
  target_ = target;
  hasTarget_ = target != nullptr;
  return *this;
}

void Tween::ApplyAt(double elapsed, bool atEnd) {
  double cycle = 0.0;
  double p = 1.0;
  if (duration_ > 0.0f) {
    // With a duration of 0.5, an elapsed time of 1.2 is in cycle 2 at progress 0.4.
    cycle = std::floor(elapsed / duration_);
    p = (elapsed - cycle * duration_) / duration_;
  }
  const bool finite = loops_ > 0;
  // Pins the last cycle, so a yo-yo of two loops ends in cycle 1, which runs backwards, at its
  // start value.
  if (atEnd || duration_ <= 0.0f || (finite && cycle >= loops_)) {  // the end of the last cycle
    cycle = finite ? loops_ - 1 : 0;
    p = 1.0;
  }
  const bool backwards = loopType_ == LoopType::Yoyo && static_cast<long long>(cycle) % 2 == 1;
  const float progress = static_cast<float>(backwards ? 1.0 - p : p);
  apply_(Easing::Evaluate(ease_, progress));
}

bool Tween::Advance(double dt) {
  if (done_) return false;
  if (hasTarget_ && target_.Get() == nullptr) {  // its object is gone: nothing to move
    done_ = true;
    return false;
  }
  if (delay_ > 0.0f) {
    delay_ -= static_cast<float>(dt);
    if (delay_ > 0.0f) return true;
    // Time left over from the delay goes into the tween: a delay of 0.1 and a step of 0.25 leave
    // 0.15.
    dt = -delay_;
    delay_ = 0.0f;
  }
  if (!started_) {
    started_ = true;
    if (begin_) begin_();
  }
  elapsed_ += dt;
  ApplyAt(elapsed_, false);
  if (onUpdate_) onUpdate_();
  if (done_) return false;  // killed from its own callback
  const bool finished = loops_ > 0 && elapsed_ >= static_cast<double>(duration_) * loops_;
  if (finished) Finish();
  return !done_;
}

void Tween::Finish() {
  // Set before the callback, so a Kill from inside it returns at once instead of completing twice.
  done_ = true;
  if (onComplete_) {
    auto fn = std::move(onComplete_);
    fn();
  }
}

void Tween::Kill(bool complete) {
  if (done_) return;
  if (!complete) {
    done_ = true;
    return;
  }
  if (hasTarget_ && target_.Get() == nullptr) {
    done_ = true;
    return;
  }
  if (!started_) {
    started_ = true;
    if (begin_) begin_();
  }
  // A tween without end (-1 loops) completes at its end value.
  ApplyAt(elapsed_, true);
  if (onUpdate_) onUpdate_();
  Finish();
}

}  // namespace kits

/*
 * Makes tweens and runs them. A factory method builds two closures, one that reads the start value
 * and one that writes the value at a given progress, and hands the tween to Add, which stamps it
 * with the frame number. OnAnimate steps the live tweens, drops the finished ones and takes in
 * those made meanwhile. Killing only marks a tween as done; it leaves the list at the end of a
 * pass, so a Kill from a callback does not disturb the loop.
 */
#include "kits/tween/Tweener.h"

#include <cmath>
#include <exception>

#include "engine/core/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Slider.h"

namespace kits {

using engine::Handle;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

namespace {
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
}  // namespace

Tweener& Tweener::Current() { return engine::Runtime::Current().System<Tweener>(); }

Tween& Tweener::Add(std::unique_ptr<Tween> tween) {
  tween->createdFrame_ = engine::Runtime::Current().TimeNow().frameCount;
  // A tween made by a callback during the pass goes to incoming_, so the list being walked keeps
  // its length. The returned reference survives the later move between lists, because only the
  // owning pointer changes place.
  auto& list = running_ ? incoming_ : tweens_;
  list.push_back(std::move(tween));
  return *list.back();
}

Tween& Tweener::Move(SceneObject& target, const Vector3& worldPosition, float duration) {
  Handle<SceneObject> h(&target);
  // Shared by both closures: the first fills it when the tween starts, the second reads it at each
  // step, so begin has to run before apply.
  auto from = std::make_shared<Vector3>();
  auto t = std::make_unique<Tween>([h, from] { *from = h->GetTransform().Position(); },
                                   [h, from, worldPosition](float p) {
                                     h->GetTransform().SetPosition(Lerp(*from, worldPosition, p));
                                   },
                                   duration);
  // Needed for more than Kill(object): the closures use h unchecked, and the target check in
  // Advance and Kill keeps them from running once the object is gone.
  t->SetTarget(&target);
  return Current().Add(std::move(t));
}

Tween& Tweener::MoveLocal(SceneObject& target, const Vector3& localPosition, float duration) {
  Handle<SceneObject> h(&target);
  auto from = std::make_shared<Vector3>();
  auto t = std::make_unique<Tween>([h, from] { *from = h->GetTransform().LocalPosition(); },
                                   [h, from, localPosition](float p) {
                                     h->GetTransform().SetLocalPosition(Lerp(*from, localPosition, p));
                                   },
                                   duration);
  t->SetTarget(&target);
  return Current().Add(std::move(t));
}

Tween& Tweener::Scale(SceneObject& target, const Vector3& localScale, float duration) {
  Handle<SceneObject> h(&target);
  auto from = std::make_shared<Vector3>();
  auto t = std::make_unique<Tween>([h, from] { *from = h->GetTransform().LocalScale(); },
                                   [h, from, localScale](float p) {
                                     h->GetTransform().SetLocalScale(Lerp(*from, localScale, p));
                                   },
                                   duration);
  t->SetTarget(&target);
  return Current().Add(std::move(t));
}

Tween& Tweener::Scale(SceneObject& target, float localScale, float duration) {
  return Scale(target, Vector3(localScale), duration);
}

Tween& Tweener::Rotate(SceneObject& target, const Vector3& localEulerDegrees, float duration) {
  Handle<SceneObject> h(&target);
  auto from = std::make_shared<Quaternion>();
  // The turn goes from pose to pose, so 370 degrees about one axis ends like 10 and shows only the
  // short way.
  const Quaternion to = engine::EulerToQuaternion(localEulerDegrees);
  auto t = std::make_unique<Tween>([h, from] { *from = h->GetTransform().LocalRotation(); },
                                   [h, from, to](float p) {
                                     h->GetTransform().SetLocalRotation(glm::slerp(*from, to, p));
                                   },
                                   duration);
  t->SetTarget(&target);
  return Current().Add(std::move(t));
}

Tween& Tweener::RotateBy(SceneObject& target, const Vector3& eulerDegrees, float duration) {
  Handle<SceneObject> h(&target);
  auto from = std::make_shared<Quaternion>();
  // The angle is integrated, not interpolated between poses: whole turns must show as motion.
  auto t = std::make_unique<Tween>([h, from] { *from = h->GetTransform().LocalRotation(); },
                                   [h, from, eulerDegrees](float p) {
                                     // Multiplied on the right, so the turn is about the object's
                                     // own axes as they stood at the start: 720 about z at
                                     // progress 0.25 gives 180.
                                     h->GetTransform().SetLocalRotation(*from *
                                                                        engine::EulerToQuaternion(eulerDegrees * p));
                                   },
                                   duration);
  t->SetTarget(&target);
  return Current().Add(std::move(t));
}

Tween& Tweener::SliderValue(engine::Slider& slider, float value, float duration) {
  Handle<engine::Slider> h(&slider);
  auto from = std::make_shared<float>(0.0f);
  auto t = std::make_unique<Tween>([h, from] { *from = h->Value(); },
                                   [h, from, value](float p) {
                                     // The slider can be gone while its object lives on, which the
                                     // target check does not see, hence the test here.
                                     if (engine::Slider* s = h.Get()) s->SetValue(*from + (value - *from) * p);
                                   },
                                   duration);
  t->SetTarget(&slider.Owner());
  return Current().Add(std::move(t));
}

Tween& Tweener::Int(std::function<int()> get, std::function<void(int)> set, int value, float duration) {
  auto from = std::make_shared<int>(0);
  auto t = std::make_unique<Tween>([get, from] { *from = get(); },
                                   [set, from, value](float p) {
                                     // Worked in double, so the difference of two far apart
                                     // integers cannot overflow. From 0 to 5 at progress 0.5, 2.5
                                     // rounds to 3.
                                     const double v = *from + (static_cast<double>(value) - *from) * p;
                                     set(static_cast<int>(std::lround(v)));
                                   },
                                   duration);
  // No target is set, so Kill(object) does not find this tween unless the caller chains SetTarget;
  // get and set must stay usable until it ends.
  return Current().Add(std::move(t));
}

Tween& Tweener::Float(std::function<float()> get, std::function<void(float)> set, float value, float duration) {
  auto from = std::make_shared<float>(0.0f);
  auto t = std::make_unique<Tween>([get, from] { *from = get(); },
                                   [set, from, value](float p) { set(*from + (value - *from) * p); }, duration);
  return Current().Add(std::move(t));
}

int Tweener::Kill(SceneObject& target, bool complete) {
  Tweener& self = Current();
  int n = 0;
  for (auto* list : {&self.tweens_, &self.incoming_}) {
    for (std::size_t i = 0; i < list->size(); ++i) {
      Tween& t = *(*list)[i];  // indexed: a completion callback may add tweens
      if (t.IsAlive() && t.HasTarget() && t.Target() == &target) {
        t.Kill(complete);
        ++n;
      }
    }
  }
  return n;
}

int Tweener::Count(SceneObject& target) {
  Tweener& self = Current();
  int n = 0;
  for (auto* list : {&self.tweens_, &self.incoming_}) {
    for (const auto& t : *list) n += (t->IsAlive() && t->HasTarget() && t->Target() == &target) ? 1 : 0;
  }
  return n;
}

// Runs no completion callbacks, so neither list grows while it is walked.
void Tweener::KillAll() {
  for (auto& t : tweens_) t->Kill();
  for (auto& t : incoming_) t->Kill();
}

void Tweener::OnAnimate(double scaledDelta) {
  const engine::TimeState& time = engine::Runtime::Current().TimeNow();
  running_ = true;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tween& t = *tweens_[i];
    if (!t.IsAlive() || t.createdFrame_ == time.frameCount) continue;
    try {
      t.Advance(t.IsUnscaled() ? time.unscaledDelta : scaledDelta);
    } catch (const std::exception& e) {
      // A failing callback ends its own tween only.
      engine::Log::Error(std::string("tween callback failed: ") + e.what());
      // Leaves out the completion callback. If that callback was the one that threw, the tween is
      // done already and this does nothing.
      t.Kill();
    }
  }
  running_ = false;
  // The order is kept and newcomers go last, so where two tweens write the same value, the one
  // made later has the last word.
  std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t->IsAlive(); });
  for (auto& t : incoming_) tweens_.push_back(std::move(t));
  incoming_.clear();
}

}  // namespace kits

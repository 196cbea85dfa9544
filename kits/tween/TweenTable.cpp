/*
 * Turns lists of named parameters into tweens. The factory methods read the axes and the time,
 * work out an end value or an amount, have Tweener make the tween and pass it through Configure
 * for the settings they share. A number that is missing or given as text falls back to a default;
 * for absolute moves, turns and scales an axis defaults to its value at the call.
 */
#include "kits/tween/TweenTable.h"

#include "engine/core/Log.h"
#include "kits/tween/Easing.h"
#include "kits/tween/Tweener.h"

namespace kits {

using engine::SceneObject;
using engine::Vector3;

namespace {
constexpr float kDegreesPerTurn = 360.0f;

// The first match wins when a key is given twice. The pointer is into params, so it lasts only
// while that list is unchanged.
const TweenTable::Value* Find(const TweenTable::Params& params, std::string_view key) {
  for (const auto& [k, v] : params) {
    if (k == key) return &v;
  }
  return nullptr;
}

float NumberOr(const TweenTable::Params& params, std::string_view key, float fallback) {
  const TweenTable::Value* v = Find(params, key);
  return v != nullptr && v->IsNumber() ? v->Number() : fallback;
}

// x, y, z read over the given defaults.
Vector3 Axes(const TweenTable::Params& params, const Vector3& defaults) {
  return Vector3(NumberOr(params, "x", defaults.x), NumberOr(params, "y", defaults.y),
                 NumberOr(params, "z", defaults.z));
}

// Time, delay, easing, loops and clock, common to every table tween.
Tween& Configure(Tween& t, const TweenTable::Params& params) {
  t.SetDelay(NumberOr(params, "delay", 0.0f));
  Ease ease = Ease::OutExpo;
  if (const TweenTable::Value* v = Find(params, "easeType")) {
    if (auto e = Easing::FromName(v->Text())) {
      ease = *e;
    } else {
      // The tween still runs, with the OutExpo set above.
      engine::Log::Warning("tween: unknown easeType \"" + v->Text() + "\"");
    }
  }
  t.SetEase(ease);
  if (const TweenTable::Value* v = Find(params, "looptype")) {
    // Other texts, "none" among them, leave the loop setting alone, so the tween plays once.
    if (v->Text() == "loop") t.SetLoops(-1, Tween::LoopType::Restart);
    if (v->Text() == "pingPong") t.SetLoops(-1, Tween::LoopType::Yoyo);
  }
  t.SetUnscaled(NumberOr(params, "ignoretimescale", 0.0f) != 0.0f);
  return t;
}

float Time(const TweenTable::Params& params) { return NumberOr(params, "time", 1.0f); }
bool IsLocal(const TweenTable::Params& params) { return NumberOr(params, "islocal", 0.0f) != 0.0f; }
}  // namespace

Tween& TweenTable::RotateBy(SceneObject& target, const Params& params) {
  // Amounts are in turns, so a z of 0.5 becomes 180 degrees.
  return Configure(Tweener::RotateBy(target, Axes(params, Vector3(0.0f)) * kDegreesPerTurn, Time(params)), params);
}

Tween& TweenTable::RotateTo(SceneObject& target, const Params& params) {
  const Vector3 end = Axes(params, target.GetTransform().LocalEulerAngles());
  return Configure(Tweener::Rotate(target, end, Time(params)), params);
}

Tween& TweenTable::MoveTo(SceneObject& target, const Params& params) {
  if (IsLocal(params)) {
    const Vector3 end = Axes(params, target.GetTransform().LocalPosition());
    return Configure(Tweener::MoveLocal(target, end, Time(params)), params);
  }
  const Vector3 end = Axes(params, target.GetTransform().Position());
  return Configure(Tweener::Move(target, end, Time(params)), params);
}

Tween& TweenTable::MoveBy(SceneObject& target, const Params& params) {
  // Relative moves are in the object's own axes.
  const Vector3 offset = Axes(params, Vector3(0.0f));
  // The offset is turned by the local rotation and added in the parent's space: with the object a
  // quarter turn about z, an x of 2 moves it 2 along the parent's y. The end is fixed here, at the
  // call, not after the delay.
  const Vector3 end = target.GetTransform().LocalPosition() + target.GetTransform().LocalRotation() * offset;
  return Configure(Tweener::MoveLocal(target, end, Time(params)), params);
}

Tween& TweenTable::ScaleTo(SceneObject& target, const Params& params) {
  const Vector3 end = Axes(params, target.GetTransform().LocalScale());
  return Configure(Tweener::Scale(target, end, Time(params)), params);
}

}  // namespace kits

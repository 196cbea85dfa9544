// The animator's posing: a state's curves, a blended state's clips mixed by their parameter,
// and the cross-fade that mixes the state left with the one entered.
#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/MathUtil.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace engine {

// One animated property of one transform this step, summed over every clip that moves it.
struct Animator::Sample {
  Transform* target = nullptr;
  TransformCurve::Property property = TransformCurve::Property::LocalPosition;
  Vector3 sum{0.0f};
  Quaternion rotation{0.0f, 0.0f, 0.0f, 0.0f};
  Vector3 only{0.0f};  // the value itself while a single clip moves it
  float weight = 0.0f;
  int count = 0;
};

Animator::BlendPair Animator::BlendWeights(const AnimatorController::State& state) const {
  BlendPair out;
  const auto& motions = state.blend;
  const float x = GetFloat(state.blendParameter);
  std::size_t hi = 0;
  while (hi < motions.size() && motions[hi].threshold < x) ++hi;
  if (hi == 0 || hi == motions.size() || !std::isfinite(x)) {
    // Outside the thresholds (or no number): the nearest end motion alone.
    const auto& m = (hi == 0 || !std::isfinite(x)) ? motions.front() : motions.back();
    if (m.clip) out.Add(m.clip.get(), 1.0f);
    return out;
  }
  const auto& a = motions[hi - 1];
  const auto& b = motions[hi];
  const float span = b.threshold - a.threshold;
  const float t = span > 0.0f ? std::clamp((x - a.threshold) / span, 0.0f, 1.0f) : 1.0f;
  if (a.clip && t < 1.0f) out.Add(a.clip.get(), 1.0f - t);
  if (b.clip && t > 0.0f) out.Add(b.clip.get(), t);
  return out;
}

float Animator::TimeRate(const AnimatorController::State& state) const {
  if (!state.IsBlend()) return 1.0f;
  float cycle = 0.0f;
  for (const auto& [clip, weight] : BlendWeights(state)) cycle += weight * std::max(clip->length, 0.0f);
  return cycle > 1e-4f ? 1.0f / cycle : 0.0f;
}

void Animator::SampleState(const AnimatorController::State& state, float stateTime, float weight,
                           std::vector<Sample>& samples) const {
  if (weight <= 0.0f) return;
  auto add = [&](const AnimationClip& clip, float clipTime, float w) {
    for (const TransformCurve& curve : clip.curves) {
      Transform* t = curve.path.empty() ? &GetTransform() : GetTransform().Find(curve.path);
      if (t == nullptr) continue;
      const Vector3 v = curve.Evaluate(clipTime);
      auto it = std::find_if(samples.begin(), samples.end(),
                             [&](const Sample& s) { return s.target == t && s.property == curve.property; });
      if (it == samples.end()) {
        samples.push_back(Sample{t, curve.property});
        it = samples.end() - 1;
      }
      if (curve.property == TransformCurve::Property::LocalEulerAngles) {
        Quaternion q = EulerToQuaternion(v);
        if (glm::dot(it->rotation, q) < 0.0f) q = -q;  // the short way round
        it->rotation += q * w;
      } else {
        it->sum += v * w;
      }
      it->only = v;
      it->weight += w;
      ++it->count;
    }
  };
  if (!state.IsBlend()) {
    if (state.clip) add(*state.clip, LocalTime(&state, stateTime), weight);
    return;
  }
  // Every motion at the same point of its own cycle, so the feet of walk and run agree.
  const float phase = LocalTime(&state, stateTime);
  for (const auto& [clip, w] : BlendWeights(state)) add(*clip, phase * std::max(clip->length, 0.0f), weight * w);
}

void Animator::ApplyCurves() {
  if (state_ == nullptr) return;
  thread_local std::vector<Sample> samples;
  samples.clear();
  const float in = fadeFrom_ != nullptr ? std::clamp(fadeElapsed_ / fadeSeconds_, 0.0f, 1.0f) : 1.0f;
  SampleState(*state_, stateTime_, in, samples);
  if (fadeFrom_ != nullptr) SampleState(*fadeFrom_, fadeFromTime_, 1.0f - in, samples);
  using P = TransformCurve::Property;
  for (const Sample& s : samples) {
    Transform& t = *s.target;
    if (s.count == 1 && s.weight >= 1.0f) {
      // One clip at full weight: its value as it is.
      switch (s.property) {
        case P::LocalPosition: t.SetLocalPosition(s.only); break;
        case P::LocalEulerAngles: t.SetLocalEulerAngles(s.only); break;
        case P::LocalScale: t.SetLocalScale(s.only); break;
      }
      continue;
    }
    // A share below 1 (moved by one side of a fade only) eases from where the property is.
    const float w = std::min(s.weight, 1.0f);
    const float norm = s.weight > 0.0f ? 1.0f / s.weight : 0.0f;
    switch (s.property) {
      case P::LocalPosition: t.SetLocalPosition(glm::mix(t.LocalPosition(), s.sum * norm, w)); break;
      case P::LocalScale: t.SetLocalScale(glm::mix(t.LocalScale(), s.sum * norm, w)); break;
      case P::LocalEulerAngles: {
        const float len = glm::length(s.rotation);
        if (len < 1e-6f) break;
        t.SetLocalRotation(glm::slerp(t.LocalRotation(), s.rotation / len, w));
        break;
      }
    }
  }
}

}  // namespace engine

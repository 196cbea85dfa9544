/*
 * Keeps an animator's parameters, current state and clock, and moves them on one step at a time.
 * Parameter setters only store values, which switch nothing until Advance tests them through
 * TryTransitions; Play and CrossFade switch at once. Both routes end in Enter, which sets the
 * state, its time and the fade, and raises entries_. Events call other components in mid-step, so
 * playback compares entries_ with a saved copy and drops the rest of the old timeline when it
 * differs. state_ and fadeFrom_ point into the controller's state list, which must therefore stay
 * unchanged while in use.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Log.h"
#include "engine/messaging/Messages.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
using PT = AnimatorController::ParameterType;
constexpr int kMaxLoopsPerStep = 1000;  // a huge step on a tiny looping clip ends here
}  // namespace

Animator::Animator() = default;

Animator::Animator(std::shared_ptr<const AnimatorController> controller) : Animator() {
  SetController(std::move(controller));
}

// The reset must follow the assignment at once, because state_ and fadeFrom_ still point into the
// previous controller. A null controller leaves no parameters and no state.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
  controller_ = std::move(controller);
  ResetToDefault();
}

void Animator::ResetToDefault() {
  params_.clear();
  state_ = nullptr;
  stateTime_ = 0.0f;
  fadeFrom_ = nullptr;
  if (!controller_) return;
  // Values are copied because the controller is shared and const; each animator changes its own
  // set.
  for (const auto& p : controller_->parameters) params_.push_back(Param{p.name, p.type, p.defaultValue});
  if (const auto* s = controller_->DefaultState()) Enter(*s, 0.0f);
}

// ---- parameters ----

Animator::Param* Animator::FindParam(std::string_view name) {
  for (Param& p : params_) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const Animator::Param* Animator::FindParam(std::string_view name) const {
  return const_cast<Animator*>(this)->FindParam(name);
}

// The type counts only when the parameter is created. SetTrigger on one declared Bool stores 1,
// but no transition will consume it. The reference lasts only until params_ next grows.
Animator::Param& Animator::ParamFor(std::string_view name, PT type) {
  if (Param* p = FindParam(name)) return *p;
  // A controller that declares no parameters at all gets no warning.
  if (controller_ && !controller_->parameters.empty() &&
      std::find(warned_.begin(), warned_.end(), name) == warned_.end()) {
    warned_.emplace_back(name);
    Log::Warning("animator on \"" + Owner().Name() + "\": parameter \"" + std::string(name) + "\" does not exist");
  }
  params_.push_back(Param{std::string(name), type, 0.0f});
  return params_.back();
}

void Animator::SetFloat(std::string_view name, float value) { ParamFor(name, PT::Float).value = value; }
float Animator::GetFloat(std::string_view name) const {
  const Param* p = FindParam(name);
  return p ? p->value : 0.0f;
}
// Kept as a float like the other types, so integers are exact only up to 16777216.
void Animator::SetInteger(std::string_view name, int value) {
  ParamFor(name, PT::Int).value = static_cast<float>(value);
}
int Animator::GetInteger(std::string_view name) const {
  const Param* p = FindParam(name);
  // Rounds to nearest: 2.6 stored by SetFloat reads back as 3.
  return p ? static_cast<int>(std::lround(p->value)) : 0;
}
void Animator::SetBool(std::string_view name, bool value) { ParamFor(name, PT::Bool).value = value ? 1.0f : 0.0f; }
bool Animator::GetBool(std::string_view name) const {
  const Param* p = FindParam(name);
  return p != nullptr && p->value != 0.0f;
}
void Animator::SetTrigger(std::string_view name) { ParamFor(name, PT::Trigger).value = 1.0f; }
void Animator::ResetTrigger(std::string_view name) {
  if (Param* p = FindParam(name)) p->value = 0.0f;
}

// ---- states ----

void Animator::Play(std::string_view state, float normalizedTime) {
  const AnimatorController::State* s = controller_ ? controller_->FindState(state) : nullptr;
  if (s == nullptr) {
    Log::Warning("animator on \"" + Owner().Name() + "\": no state \"" + std::string(state) + "\"");
    return;
  }
  Enter(*s, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float seconds, float normalizedTime) {
  const AnimatorController::State* s = controller_ ? controller_->FindState(state) : nullptr;
  if (s == nullptr) {
    Log::Warning("animator on \"" + Owner().Name() + "\": no state \"" + std::string(state) + "\"");
    return;
  }
  Enter(*s, normalizedTime, seconds);
}

// Order matters: the old state and time are saved for the fade before being overwritten, and
// ClipLength() must already see the new state. Starting at 0.25 in a 2 s clip gives a state time
// of 0.5 s.
void Animator::Enter(const AnimatorController::State& state, float normalizedTime, float fadeSeconds) {
  // A fade interrupted by another starts from the state that was fading in.
  const bool fade = fadeSeconds > 0.0f && state_ != nullptr;
  fadeFrom_ = fade ? state_ : nullptr;
  fadeFromTime_ = stateTime_;
  fadeElapsed_ = 0.0f;
  fadeSeconds_ = fade ? fadeSeconds : 0.0f;
  state_ = &state;
  stateTime_ = normalizedTime * ClipLength();
  // Lets the next step include events lying exactly on the start time, which would otherwise count
  // as already passed.
  justEntered_ = true;
  ++entries_;
}

float Animator::StateWeight(std::string_view state) const {
  if (state_ == nullptr) return 0.0f;
  // fadeFrom_ is set only with a fadeSeconds_ above 0, so the division holds. At 0.1 s of a 0.4 s
  // fade the new state has 0.25 and the old one 0.75; a state fading into itself adds up to 1.
  const float in = fadeFrom_ != nullptr ? std::clamp(fadeElapsed_ / fadeSeconds_, 0.0f, 1.0f) : 1.0f;
  float weight = state_->name == state ? in : 0.0f;
  if (fadeFrom_ != nullptr && fadeFrom_->name == state) weight += 1.0f - in;
  return weight;
}

const std::string& Animator::CurrentStateName() const {
  static const std::string none;
  return state_ != nullptr ? state_->name : none;
}

float Animator::ClipLength(const AnimatorController::State* state) const {
  if (state != nullptr && state->IsBlend()) return 1.0f;  // its time counts cycles
  if (state == nullptr || !state->clip) return 0.0f;
  return std::max(state->clip->length, 0.0f);
}

bool Animator::Loops(const AnimatorController::State* state) const {
  if (state != nullptr && state->IsBlend()) return true;
  // Requiring a positive length here keeps the divisions and fmod of looping playback away from
  // zero.
  return state != nullptr && state->clip && state->clip->loop && ClipLength(state) > 0.0f;
}

float Animator::NormalizedTime() const {
  const float len = ClipLength();
  // A state without length counts as finished, so an exit time of up to 1 is met immediately.
  return len > 0.0f ? stateTime_ / len : 1.0f;
}

float Animator::LocalTime(const AnimatorController::State* state, float stateTime) const {
  const float len = ClipLength(state);
  if (!Loops(state)) return std::clamp(stateTime, 0.0f, len);
  // In a 2 s loop, 5 s gives 1 s, and 4 s gives 2 s instead of 0.
  const float t = std::fmod(stateTime, len);
  // The very end of a cycle shows the clip's last pose, not its first.
  return (t == 0.0f && stateTime > 0.0f) ? len : t;
}

bool Animator::ConditionsHold(const AnimatorController::Transition& t) const {
  using Mode = AnimatorController::Condition::Mode;
  for (const auto& c : t.conditions) {
    const Param* p = FindParam(c.parameter);
    // An unknown parameter reads as 0, so IfNot holds for it. An empty condition list holds too.
    const float v = p ? p->value : 0.0f;
    bool ok = false;
    switch (c.mode) {
      case Mode::If: ok = v != 0.0f; break;
      case Mode::IfNot: ok = v == 0.0f; break;
      case Mode::Greater: ok = v > c.threshold; break;
      case Mode::Less: ok = v < c.threshold; break;
      case Mode::Equals: ok = v == c.threshold; break;
      case Mode::NotEqual: ok = v != c.threshold; break;
    }
    if (!ok) return false;
  }
  return true;
}

// Takes the first match in list order, so order is priority, and at most one transition per call.
// Advance calls it once for each kind, before and after playing.
bool Animator::TryTransitions(bool exitTimeOnes) {
  if (!controller_ || state_ == nullptr) return false;
  for (const auto& t : controller_->transitions) {
    if (t.hasExitTime != exitTimeOnes) continue;
    const bool fromAny = t.from.empty();
    if (!fromAny && t.from != state_->name) continue;
    if (fromAny && t.to == state_->name) continue;  // "any state" never re-enters itself
    // The time is not wrapped: once a loop has passed an exit time of 0.8, the test stays true in
    // later cycles.
    if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
    if (!ConditionsHold(t)) continue;
    // Looked up before the triggers are cleared, so a transition to an unknown state uses none up.
    const AnimatorController::State* target = controller_->FindState(t.to);
    if (target == nullptr) continue;
    for (const auto& c : t.conditions) {
      if (Param* p = FindParam(c.parameter); p != nullptr && p->type == PT::Trigger) p->value = 0.0f;
    }
    Enter(*target, 0.0f, t.duration);
    return true;
  }
  return false;
}

// ---- playback ----

void Animator::FireEvents(float from, float to, bool includeFrom) {
  if (!state_->clip || state_->clip->events.empty()) return;
  const std::uint64_t entry = entries_;
  const bool forward = to >= from;
  // The clip is shared data and may be replaced while an event runs: keep it alive.
  std::shared_ptr<const AnimationClip> clip = state_->clip;
  std::vector<const AnimationEvent*> due;
  for (const AnimationEvent& e : clip->events) {
    // The start is normally left out and the end included, so steps 0 to 0.5 and 0.5 to 1 fire an
    // event at 0.5 once, in the first step.
    const bool in = forward ? ((includeFrom ? e.time >= from : e.time > from) && e.time <= to)
                            : ((includeFrom ? e.time <= from : e.time < from) && e.time >= to);
    if (in) due.push_back(&e);
  }
  // The clip's list need not be sorted. Events at the same time keep their list order, in both
  // directions.
  std::stable_sort(due.begin(), due.end(), [forward](const AnimationEvent* a, const AnimationEvent* b) {
    return forward ? a->time < b->time : a->time > b->time;
  });
  for (const AnimationEvent* e : due) {
    bool received = false;
    // Checked anew for each event, since an earlier one may have changed the components.
    for (const auto& c : Owner().Components()) received = received || (c->IsAlive() && c->HasMethod(e->function));
    if (!received) {
      if (std::find(warned_.begin(), warned_.end(), e->function) == warned_.end()) {
        warned_.push_back(e->function);
        Log::Warning("animation event \"" + e->function + "\" of clip \"" + clip->name + "\" on \"" + Owner().Name() +
                     "\" has no receiver");
      }
      continue;
    }
    SendMessage(Owner(), e->function, e->argument);
    // The event may have replayed the state, switched it, or switched this animator off.
    if (entries_ != entry || !IsActiveAndEnabled()) return;
  }
}

void Animator::PlayTimeline(float from, float to, bool includeFrom) {
  const std::uint64_t entry = entries_;
  const float len = ClipLength();
  if (!Loops()) {
    FireEvents(std::clamp(from, 0.0f, len), std::clamp(to, 0.0f, len), includeFrom);
    return;
  }
  if (to < from) {  // looping backwards: no wrap, it stops at the start
    FireEvents(LocalTime(from), std::max(to, 0.0f), includeFrom);
    return;
  }
  // Cuts the step at each cycle end. With a 2 s clip, 3.5 to 6.5 becomes 1.5 to 2, then 0 to 2,
  // then 0 to 0.5 in clip time.
  float cycleStart = std::floor(from / len) * len;
  float segStart = from;
  bool include = includeFrom;
  for (int i = 0; i < kMaxLoopsPerStep; ++i) {
    const float cycleEnd = cycleStart + len;
    const float segEnd = std::min(to, cycleEnd);
    // Starting exactly on a later cycle's first moment: its time-0 events are still due.
    FireEvents(segStart - cycleStart, segEnd - cycleStart, include || (segStart == cycleStart && cycleStart > 0.0f));
    if (entries_ != entry || !IsActiveAndEnabled()) return;
    // Landing exactly on a cycle's end stops here and leaves the next cycle's time-0 events to the
    // following step.
    if (to <= cycleEnd) return;
    cycleStart = cycleEnd;
    segStart = cycleStart;
    include = true;
  }
}

// Needs a current state whose clip has a root track. Finished cycles count in full: at 5 s in a 2
// s loop the result is twice the end displacement plus the track at 1 s.
Vector3 Animator::RootDisplacement(float stateTime) const {
  const auto& track = state_->clip->rootMotion;
  if (!Loops()) return track->Evaluate(LocalTime(stateTime));
  const float len = ClipLength();
  const float cycles = std::floor(stateTime / len);
  return track->Evaluate(len) * cycles + track->Evaluate(stateTime - cycles * len);
}

void Animator::Advance(double dt) {
  if (!controller_) return;
  if (state_ == nullptr) ResetToDefault();
  if (state_ == nullptr) return;

  TryTransitions(false);
  // Saved after the condition transitions, so their entry is not taken for one made by an event.
  // The state they enter already plays in this step.
  const std::uint64_t entry = entries_;
  const float before = stateTime_;
  const bool includeStart = justEntered_;
  // Cleared before events run, because an event that enters a state sets it again for the next
  // step.
  justEntered_ = false;
  const float scaled = static_cast<float>(dt * speed_);
  // With dt 0.1, animator speed 2 and state speed 0.5, a plain clip gains 0.1 s. A blend whose
  // cycle lasts 2 s gains 0.05 cycles.
  float after = before + scaled * state_->speed * TimeRate(*state_);
  if (!Loops()) {
    after = std::clamp(after, 0.0f, ClipLength());
  } else if (after < 0.0f) {
    after = 0.0f;
  }
  stateTime_ = after;

  Vector3 rootDelta(0.0f);
  if (!state_->IsBlend() && state_->clip && state_->clip->rootMotion) {
    // Taken before ApplyCurves, which may turn the object, so the delta uses the rotation held at
    // the start of the step.
    rootDelta = GetTransform().Rotation() * (RootDisplacement(after) - RootDisplacement(before));
  }
  if (fadeFrom_ != nullptr) {
    fadeFromTime_ += scaled * fadeFrom_->speed * TimeRate(*fadeFrom_);
    // The animator's speed shortens the fade, the state's own speed does not. The absolute value
    // lets it finish in backward play too; at speed 0 it waits.
    fadeElapsed_ += std::fabs(scaled);
  }
  ApplyCurves();
  // Dropped only after posing, so the last fade step shows the new state at full share, and before
  // events, which then see the fade as over.
  if (fadeFrom_ != nullptr && fadeElapsed_ >= fadeSeconds_) fadeFrom_ = nullptr;
  PlayTimeline(before, after, includeStart);
  if (!IsActiveAndEnabled()) return;
  // A state entered by an event has not played yet, so its exit times wait for the next step.
  if (entries_ == entry) TryTransitions(true);
  RunHooks(rootDelta);
}

void Animator::RunHooks(const Vector3& rootDelta) {
  deltaPosition_ = rootDelta;
  for (Ik& goal : ik_) {
    goal.positionWeight = 0.0f;
    goal.rotationWeight = 0.0f;
  }
  // Handles are collected first because a hook may add or destroy components. Two passes let every
  // IK hook finish before the first move hook.
  std::vector<Handle<Component>> components;
  for (const auto& c : Owner().Components()) components.emplace_back(c.get());
  Runtime& runtime = Runtime::Current();
  for (const auto& h : components) {
    if (Component* c = h.Get(); c != nullptr && c->IsActiveAndEnabled()) {
      runtime.Call(*c, "animator IK", [&] { c->OnAnimatorIK(0); });
    }
  }
  for (const auto& h : components) {
    if (Component* c = h.Get(); c != nullptr && c->IsActiveAndEnabled()) {
      runtime.Call(*c, "animator move", [&] { c->OnAnimatorMove(); });
    }
  }
  // Tested after the hooks, so OnAnimatorMove can still switch it, and added to wherever the hooks
  // left the object.
  if (applyRootMotion_ && IsActiveAndEnabled()) GetTransform().SetPosition(GetTransform().Position() + deltaPosition_);
}

// ---- IK ----

void Animator::SetIKPosition(IkGoal goal, const Vector3& position) { ik_[static_cast<int>(goal)].position = position; }
// The goal's enum value is its index in ik_, so the enum and the array size must change together.
void Animator::SetIKPositionWeight(IkGoal goal, float weight) {
  ik_[static_cast<int>(goal)].positionWeight = std::clamp(weight, 0.0f, 1.0f);
}
void Animator::SetIKRotation(IkGoal goal, const Quaternion& rotation) { ik_[static_cast<int>(goal)].rotation = rotation; }
void Animator::SetIKRotationWeight(IkGoal goal, float weight) {
  ik_[static_cast<int>(goal)].rotationWeight = std::clamp(weight, 0.0f, 1.0f);
}
Vector3 Animator::GetIKPosition(IkGoal goal) const { return ik_[static_cast<int>(goal)].position; }
float Animator::GetIKPositionWeight(IkGoal goal) const { return ik_[static_cast<int>(goal)].positionWeight; }
Quaternion Animator::GetIKRotation(IkGoal goal) const { return ik_[static_cast<int>(goal)].rotation; }
float Animator::GetIKRotationWeight(IkGoal goal) const { return ik_[static_cast<int>(goal)].rotationWeight; }

// ---- lifecycle ----

void Animator::OnActivate() {
  // Parameters set while the object was hidden are lost here.
  if (wasDeactivated_) ResetToDefault();
  wasDeactivated_ = false;
  AnimationSystem::Current().Add(*this);
}

void Animator::OnDeactivate() {
  // Only hiding the object resets it; switching the animator off just pauses it.
  if (!Owner().IsActiveInHierarchy()) wasDeactivated_ = true;
}

}  // namespace engine

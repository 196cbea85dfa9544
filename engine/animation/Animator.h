#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Plays an AnimatorController on its object. Advanced by the AnimationSystem in the animation
// phase (after timed sequences, before late callbacks): condition transitions, then the clip
// moves on, firing each event it crosses once (a clip-end event too, and again whenever the
// state is entered anew), then exit-time transitions, then the IK pass (OnAnimatorIK on the
// object's components) and the root-motion hook (OnAnimatorMove).
// Deactivating the object resets the animator to its default state and parameters.
class Animator : public Component {
 public:
  enum class IkGoal { LeftHand, RightHand, LeftFoot, RightFoot };

  Animator();
  explicit Animator(std::shared_ptr<const AnimatorController> controller);

  void SetController(std::shared_ptr<const AnimatorController> controller);
  const AnimatorController* Controller() const { return controller_.get(); }

  // Parameters. Names unknown to the controller are kept as new parameters (one warning).
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // Stays set until a transition uses it (or ResetTrigger).
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);

  // Enters the state at once, at a normalised time (0 = its start). Unknown states are
  // logged and ignored.
  void Play(std::string_view state, float normalizedTime = 0.0f);
  // Enters the state with a cross-fade of `seconds` from the one playing (at once for 0).
  void CrossFade(std::string_view state, float seconds, float normalizedTime = 0.0f);
  const std::string& CurrentStateName() const;
  // How much a state poses the object now: 1 for the current state outside a cross-fade,
  // the rising and the falling share of the two states during one, 0 for any other.
  float StateWeight(std::string_view state) const;
  bool IsInTransition() const { return fadeFrom_ != nullptr; }
  bool IsInState(std::string_view state) const { return CurrentStateName() == state; }
  // Time in the current state over its clip length (beyond 1 for loops that went round).
  float NormalizedTime() const;
  float StateSeconds() const { return stateTime_; }

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  // Unscaled animators keep playing at time scale 0.
  bool UsesUnscaledTime() const { return unscaled_; }
  void SetUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
  // When set, the root-motion delta moves the object after OnAnimatorMove.
  bool ApplyRootMotion() const { return applyRootMotion_; }
  void SetApplyRootMotion(bool apply) { applyRootMotion_ = apply; }
  // Root motion of the last advance, in world space.
  const Vector3& DeltaPosition() const { return deltaPosition_; }

  // IK goals, set inside OnAnimatorIK; weights go back to 0 before each IK pass.
  void SetIKPosition(IkGoal goal, const Vector3& position);
  void SetIKPositionWeight(IkGoal goal, float weight);
  void SetIKRotation(IkGoal goal, const Quaternion& rotation);
  void SetIKRotationWeight(IkGoal goal, float weight);
  Vector3 GetIKPosition(IkGoal goal) const;
  float GetIKPositionWeight(IkGoal goal) const;
  Quaternion GetIKRotation(IkGoal goal) const;
  float GetIKRotationWeight(IkGoal goal) const;

  // One animation step of dt seconds (the AnimationSystem calls this).
  void Advance(double dt);

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  struct Param {
    std::string name;
    AnimatorController::ParameterType type;
    float value;
  };
  struct Ik {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
  };

  Param* FindParam(std::string_view name);
  const Param* FindParam(std::string_view name) const;
  Param& ParamFor(std::string_view name, AnimatorController::ParameterType type);
  void ResetToDefault();
  void Enter(const AnimatorController::State& state, float normalizedTime, float fadeSeconds = 0.0f);
  bool TryTransitions(bool exitTimeOnes);
  bool ConditionsHold(const AnimatorController::Transition& t) const;
  void PlayTimeline(float from, float to, bool includeFrom);
  void FireEvents(float from, float to, bool includeFrom);
  // Poses the object from the current state and, while fading, the state left.
  void ApplyCurves();
  float ClipLength() const { return ClipLength(state_); }
  bool Loops() const { return Loops(state_); }
  float LocalTime(float stateTime) const { return LocalTime(state_, stateTime); }
  float ClipLength(const AnimatorController::State* state) const;
  bool Loops(const AnimatorController::State* state) const;
  float LocalTime(const AnimatorController::State* state, float stateTime) const;
  // State time gained per second of play, before speeds: 1, or one over a blend's cycle.
  float TimeRate(const AnimatorController::State& state) const;
  // The blend's motions and their weights at the parameter's value now (weights sum to 1):
  // at most the two whose thresholds enclose it.
  struct BlendPair {
    std::array<std::pair<const AnimationClip*, float>, 2> motions{};
    int count = 0;
    const std::pair<const AnimationClip*, float>* begin() const { return motions.data(); }
    const std::pair<const AnimationClip*, float>* end() const { return motions.data() + count; }
    void Add(const AnimationClip* clip, float weight) { motions[static_cast<std::size_t>(count++)] = {clip, weight}; }
  };
  BlendPair BlendWeights(const AnimatorController::State& state) const;
  struct Sample;
  void SampleState(const AnimatorController::State& state, float stateTime, float weight,
                   std::vector<Sample>& samples) const;
  Vector3 RootDisplacement(float clipTime) const;
  void RunHooks(const Vector3& rootDelta);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<Param> params_;
  const AnimatorController::State* state_ = nullptr;
  std::uint64_t entries_ = 0;  // counts state entries, so events can tell a replay happened
  float stateTime_ = 0.0f;
  bool justEntered_ = false;
  // The state faded out of, with its own time; nullptr outside a cross-fade.
  const AnimatorController::State* fadeFrom_ = nullptr;
  float fadeFromTime_ = 0.0f;
  float fadeElapsed_ = 0.0f;
  float fadeSeconds_ = 0.0f;
  float speed_ = 1.0f;
  bool unscaled_ = false;
  bool applyRootMotion_ = false;
  bool wasDeactivated_ = false;
  Vector3 deltaPosition_{0.0f};
  std::array<Ik, 4> ik_{};
  std::vector<std::string> warned_;
};

}  // namespace engine

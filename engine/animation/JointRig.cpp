/*
 * Turns the object's movement since the last step into local positions and rotations for its
 * joints. Step runs the whole path: ReadMotion measures travel and turn, UpdatePoses moves the
 * pose weights, then motions and weighted poses are summed per joint and ApplyToJoints lays the
 * sums over the rest pose. The order matters, because the sums read the speed, phases and weights
 * just updated. Joints are matched by name, and a motion or pose key whose joint is unknown is
 * skipped.
 */
#include "engine/animation/JointRig.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

constexpr float kTwoPi = glm::two_pi<float>();
// Below this speed the gait fades out, so a model coming to rest stands straight.
constexpr float kStandingSpeed = 0.5f;
// A step longer than this in one frame is a jump of the object (placed somewhere), not travel.
constexpr float kTeleportMetres = 6.0f;

float Approach(float from, float to, float maxStep) {
  if (from < to) return std::min(to, from + maxStep);
  return std::max(to, from - maxStep);
}

float Yaw(const Vector3& forward) { return std::atan2(forward.x, forward.z); }

// Brings the difference of two headings to the short way round: from 3.1 to -3.1 is -6.2 raw, but
// about 0.08 once wrapped.
float WrapAngle(float radians) {
  while (radians > glm::pi<float>()) radians -= kTwoPi;
  while (radians < -glm::pi<float>()) radians += kTwoPi;
  return radians;
}

}  // namespace

JointRig::JointRig() {
  // Hooks for the game by message: a hit reaction and a power pose, by pose name.
  ExposeMethod<std::string>("PlayPose", [this](const std::string& pose) { PlayPose(pose); });
}

// The rest pose is captured here, so the joint must stand in its neutral place when added.
// Replacing a joint captures its rest pose afresh.
void JointRig::AddJoint(const std::string& name, SceneObject& joint) {
  JointState state;
  state.name = name;
  state.object = &joint;
  state.restPosition = joint.GetTransform().LocalPosition();
  state.restRotation = joint.GetTransform().LocalRotation();
  if (JointState* existing = Find(name)) {
    *existing = state;
  } else {
    joints_.push_back(state);
  }
}

void JointRig::AddPose(Pose pose) {
  PoseState state;
  state.pose = std::move(pose);
  poses_.push_back(std::move(state));
}

// For a pose tied to an animator bool or state, UpdatePoses overwrites this target on each step
// while the animator has a controller.
void JointRig::SetPoseTarget(std::string_view pose, float weight) {
  for (PoseState& p : poses_) {
    if (p.pose.name == pose) p.target = std::clamp(weight, 0.0f, 1.0f);
  }
}

void JointRig::PlayPose(std::string_view pose, float seconds) {
  for (PoseState& p : poses_) {
    if (p.pose.name != pose) continue;
    // The floor keeps the length above zero, since UpdatePoses reads zero as no shot playing. A
    // repeated call restarts the shot.
    p.shotSeconds = std::max(seconds, 0.05f);
    p.shotTime = 0.0f;
  }
}

float JointRig::PoseWeight(std::string_view pose) const {
  const PoseState* p = FindPose(pose);
  return p != nullptr ? p->weight : 0.0f;
}

bool JointRig::HasJoint(std::string_view name) const { return Joint(name) != nullptr; }

SceneObject* JointRig::Joint(std::string_view name) const {
  for (const JointState& j : joints_) {
    if (j.name == name) return j.object.Get();
  }
  return nullptr;
}

std::vector<std::string> JointRig::JointNames() const {
  std::vector<std::string> names;
  for (const JointState& j : joints_) names.push_back(j.name);
  return names;
}

// Blends walk swing into run swing by speed, then fades it below standing speed. With the default
// gait, 4 m/s gives 20 + 14 * 0.5 = 27 degrees.
float JointRig::SwingDegrees() const {
  const float run = std::clamp(speed_ / std::max(gait_.runSpeed, 0.1f), 0.0f, 1.0f);
  const float moving = std::clamp(speed_ / kStandingSpeed, 0.0f, 1.0f);
  return moving * (gait_.walkSwingDegrees + (gait_.runSwingDegrees - gait_.walkSwingDegrees) * run);
}

float JointRig::CycleLength() const {
  // At least one degree, so the zero swing of a standing model does not give a zero length, which
  // ReadMotion divides by.
  const float sweep = std::sin(glm::radians(std::max(SwingDegrees(), 1.0f)));
  return 4.0f * gait_.legLength * sweep;
}

void JointRig::Step(float dt) {
  // ReadMotion divides by dt, so a step of no time leaves the joints as they are.
  if (dt <= 0.0f) return;
  ReadMotion(dt);
  UpdatePoses(dt);
  for (JointState& j : joints_) {
    j.degrees = Vector3(0.0f);
    j.offset = Vector3(0.0f);
  }
  const float swingScale = SwingDegrees() / std::max(gait_.runSwingDegrees, 1.0f);
  const float moving = std::clamp(speed_ / kStandingSpeed, 0.0f, 1.0f);
  // This step's raw speed with its sign, not the smoothed one, so backing up reverses the lean.
  const float travel = std::clamp(signedDistance_ / dt / std::max(gait_.runSpeed, 0.1f), -1.0f, 1.0f);
  for (const Motion& m : motions_) {
    JointState* j = Find(m.joint);
    if (j == nullptr) continue;
    switch (m.drive) {
      case Drive::Stride: {
        const float w = WaveAt(m, stridePhase_ * m.rate) * swingScale;
        j->degrees += m.degrees * w;
        j->offset += m.offset * w;
        break;
      }
      case Drive::Breath:
      case Drive::Clock: {
        const float fade = m.drive == Drive::Breath ? 1.0f - moving : 1.0f;
        const float w = WaveAt(m, clock_ * m.rate) * fade;
        j->degrees += m.degrees * w;
        j->offset += m.offset * w;
        break;
      }
      case Drive::Roll:
        j->degrees.x += glm::degrees(roll_ / std::max(m.rate, 0.01f));
        break;
      case Drive::Steer:
        // steer_ holds the turn in radians per metre: 0.2 with a wheelbase of 2.5 gives atan(0.5),
        // about 27 degrees.
        j->degrees.y += std::clamp(glm::degrees(std::atan(steer_ * m.rate)), -35.0f, 35.0f);
        break;
      case Drive::Travel:
        j->degrees += m.degrees * travel;
        j->offset += m.offset * travel;
        break;
      case Drive::Spin: {
        // Only the fraction of a turn is used, so the angle stays bounded; the wrap goes unseen
        // when degrees is a whole number of full circles, such as 360.
        const float turns = clock_ * m.rate + m.phase;
        j->degrees += m.degrees * (turns - std::floor(turns));
        break;
      }
    }
  }
  for (const PoseState& p : poses_) {
    if (p.weight <= 0.0f) continue;
    for (const Pose::Key& k : p.pose.keys) {
      if (JointState* j = Find(k.joint)) {
        j->degrees += k.degrees * p.weight;
        j->offset += k.offset * p.weight;
      }
    }
  }
  ApplyToJoints();
}

void JointRig::ReadMotion(float dt) {
  const Transform& t = GetTransform();
  const Vector3 position = t.Position();
  Vector3 forward = t.Forward();
  forward.y = 0.0f;
  forward = glm::length(forward) > 1e-4f ? glm::normalize(forward) : lastForward_;
  // On the first step after activation the current place counts as the last one, making travel and
  // turn zero.
  if (!hasLast_) {
    lastPosition_ = position;
    lastForward_ = forward;
    hasLast_ = true;
  }
  Vector3 delta = position - lastPosition_;
  delta.y = 0.0f;
  float distance = glm::length(delta);
  if (distance > kTeleportMetres) {
    delta = Vector3(0.0f);
    distance = 0.0f;
  }
  signedDistance_ = glm::dot(delta, forward);
  const float direction = signedDistance_ < 0.0f ? -1.0f : 1.0f;
  // The speed only sets the swing, so smoothing it costs no foot slide: the phase follows the
  // distance itself at the swing in use.
  speed_ += (distance / dt - speed_) * std::min(1.0f, dt / 0.12f);
  // Runs backwards when the model backs up. At full run with the default gait a cycle is about
  // 2.24 m, so 1.12 m adds half a cycle.
  stridePhase_ += direction * distance / CycleLength();
  clock_ += dt;
  roll_ += signedDistance_;
  // Steering: the turn per metre, which times a wheelbase gives the wheels' angle.
  const float turn = WrapAngle(Yaw(forward) - Yaw(lastForward_));
  // Dividing by the signed distance keeps the wheels' side right in reverse, and almost no forward
  // travel counts as straight instead of giving a huge quotient.
  const float curvature = std::fabs(signedDistance_) > 1e-3f ? turn / signedDistance_ : 0.0f;
  // Standing still, the target stays just under the current value, so the wheels straighten slowly
  // instead of snapping to the centre.
  const float target = distance > 1e-3f ? std::clamp(curvature, -1.0f, 1.0f) : steer_ * 0.9f;
  steer_ += (target - steer_) * std::min(1.0f, dt / 0.15f);
  lastPosition_ = position;
  lastForward_ = forward;
}

void JointRig::UpdatePoses(float dt) {
  const Animator* animator = animator_.Get();
  for (PoseState& p : poses_) {
    // The bool takes precedence when a pose names both. Without a controller, the target last set
    // stands.
    if (animator != nullptr && animator->Controller() != nullptr) {
      if (!p.pose.animatorBool.empty()) {
        p.target = animator->GetBool(p.pose.animatorBool) == p.pose.whenBool ? 1.0f : 0.0f;
      } else if (!p.pose.animatorState.empty()) {
        p.target = animator->IsInState(p.pose.animatorState) ? 1.0f : 0.0f;
      }
    }
    const float held = p.weight;
    float next = Approach(held, p.target, dt / std::max(p.pose.blendSeconds, 0.01f));
    if (p.shotSeconds > 0.0f) {
      p.shotTime += dt;
      const float x = p.shotTime / p.shotSeconds;
      if (x >= 1.0f) {
        p.shotSeconds = 0.0f;
      } else {
        // The shot is a half sine, 0 at both ends and 1 midway; taking the larger value keeps it
        // from pulling a held pose down.
        next = std::max(next, std::sin(glm::pi<float>() * x));
      }
    }
    p.weight = next;
  }
}

float JointRig::WaveAt(const Motion& m, float cycles) const {
  const float x = cycles + m.phase;
  const float s = std::sin(kTwoPi * x);
  switch (m.wave) {
    case Wave::Sine:
      return s;
    case Wave::Swing: {
      // Half the cycle a steady sweep from -1 to 1 (a planted foot under a body moving at a
      // steady speed), the other half a rounded return (the foot lifted and brought forward).
      const float f = x + 0.25f - std::floor(x + 0.25f);  // 0 to 0.5: the sweep
      // Rises from -1 at f = 0 through 0 at 0.25 to 1 at 0.5, where the cosine takes over at 1 and
      // returns to -1, so the two halves join without a jump.
      if (f < 0.5f) return 4.0f * f - 1.0f;
      return std::cos(kTwoPi * (f - 0.5f));
    }
    case Wave::Lift:
      return std::max(0.0f, s);
    case Wave::Bounce:
      return std::fabs(s);
  }
  return s;
}

void JointRig::ApplyToJoints() {
  for (const JointState& j : joints_) {
    SceneObject* o = j.object.Get();
    if (o == nullptr) continue;
    Transform& t = o->GetTransform();
    t.SetLocalPosition(j.restPosition + j.offset);
    // Multiplying on the right turns the joint about its own axes as they lie at rest.
    t.SetLocalRotation(j.restRotation * EulerToQuaternion(j.degrees));
  }
}

void JointRig::Rest() {
  for (JointState& j : joints_) {
    j.degrees = Vector3(0.0f);
    j.offset = Vector3(0.0f);
  }
  ApplyToJoints();
}

// Weights restart at zero, so a held pose blends in again. Pose targets, stride phase and roll
// carry over from before.
void JointRig::OnActivate() {
  animator_ = Owner().GetComponent<Animator>();
  hasLast_ = false;  // wherever the model was placed while hidden is no travel
  speed_ = 0.0f;
  clock_ = 0.0f;
  steer_ = 0.0f;
  for (PoseState& p : poses_) {
    p.weight = 0.0f;
    p.shotSeconds = 0.0f;
  }
}

void JointRig::OnLateFrame() { Step(Time::DeltaTime()); }

void JointRig::OnDeactivate() { Rest(); }

JointRig::JointState* JointRig::Find(std::string_view name) {
  for (JointState& j : joints_) {
    if (j.name == name) return &j;
  }
  return nullptr;
}

const JointRig::PoseState* JointRig::FindPose(std::string_view name) const {
  for (const PoseState& p : poses_) {
    if (p.pose.name == name) return &p;
  }
  return nullptr;
}

}  // namespace engine

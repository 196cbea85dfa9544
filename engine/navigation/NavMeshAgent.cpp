#include "engine/navigation/NavMeshAgent.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/navigation/NavCrowd.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {
// How far a target may lie from the surface and still be reached.
const Vector3 kGoalSearch(2.0f, 4.0f, 2.0f);
constexpr float kArrived = 0.05f;
constexpr float kStalled = 0.05f;  // m/s
// Moves of the object smaller than this are the agent's own (read back through the transform).
constexpr float kMovedByOthers2 = 1e-6f;

Vector3 Vec(const float* v) { return Vector3(v[0], v[1], v[2]); }
}  // namespace

void NavMeshAgent::OnActivate() {
  // Adding the (empty) system is cheap; the surface itself is baked only when a scene loads.
  NavMesh& nav = NavMesh::Current();
  NavCrowd& crowd = nav.Crowd();
  crowd.Register(*this);
  if (!nav.HasSurface()) return;  // placed by the bake when the scene goes live
  if (!crowd.Place(*this)) {
    Log::Warning("navigation agent on " + Owner().Name() + " is not on the walkable surface");
  } else if (hasPath_) {
    crowd.RequestMove(*this);
  }
}

void NavMeshAgent::OnDeactivate() {
  if (NavMesh* nav = NavMesh::Find()) nav->Crowd().Unregister(*this);
  velocity_ = Vector3(0.0f);
  slot_ = -1;
}

NavMeshAgent::~NavMeshAgent() {
  if (registered_ && Runtime::HasCurrent()) {
    if (NavMesh* nav = NavMesh::Find()) nav->Crowd().Unregister(*this);
  }
}

void NavMeshAgent::SetStopped(bool stopped) {
  if (stopped_ == stopped) return;
  stopped_ = stopped;
  PushParams();
}

void NavMeshAgent::SetSpeed(float speed) {
  speed_ = speed < 0.0f ? 0.0f : speed;
  PushParams();
}

void NavMeshAgent::SetAcceleration(float acceleration) {
  acceleration_ = acceleration;
  PushParams();
}

void NavMeshAgent::SetRadius(float radius) {
  radius_ = radius;
  PushParams();
}

void NavMeshAgent::SetHeight(float height) {
  height_ = height;
  PushParams();
}

void NavMeshAgent::PushParams() {
  if (slot_ < 0) return;
  if (NavMesh* nav = NavMesh::Find()) nav->Crowd().PushParams(*this);
}

bool NavMeshAgent::Warp(const Vector3& position) {
  NavMesh* nav = NavMesh::Find();
  if (nav == nullptr || !nav->HasSurface()) return false;
  Vector3 onMesh;
  if (nav->Nearest(position, kGoalSearch, onMesh) == 0) return false;
  surface_ = onMesh;
  GetTransform().SetPosition(onMesh + Vector3(0.0f, baseOffset_, 0.0f));
  if (registered_) {
    NavCrowd& crowd = nav->Crowd();
    if (crowd.Place(*this) && hasPath_) crowd.RequestMove(*this);
  }
  return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  NavMesh* nav = NavMesh::Find();
  if (!IsActiveAndEnabled() || nav == nullptr || !nav->HasSurface() || (slot_ < 0 && !nav->Crowd().Place(*this))) {
    Log::Warning("SetDestination can only be called on an active agent placed on the walkable surface");
    return false;
  }
  Vector3 goal;
  const NavMesh::PolyRef ref = nav->Nearest(target, kGoalSearch, goal);
  if (ref == 0) return false;
  goalPoly_ = ref;
  destination_ = goal;
  hasPath_ = true;
  remaining_ = glm::length(goal - surface_);  // until the crowd has the corridor
  nav->Crowd().RequestMove(*this);
  return true;
}

void NavMeshAgent::ResetPath() {
  hasPath_ = false;
  remaining_ = 0.0f;
  if (NavMesh* nav = NavMesh::Find()) nav->Crowd().CancelMove(*this);
}

void NavMeshAgent::FollowObject(NavCrowd& crowd) {
  if (slot_ >= 0) {
    if (GetTransform().ChangeCount() == writtenChange_) return;
    const Vector3 moved = GetTransform().Position() - written_;
    if (glm::dot(moved, moved) <= kMovedByOthers2) return;
  }
  // Put somewhere else by code or a push (or off the surface until now): stand there.
  if (crowd.Place(*this)) {
    if (hasPath_) crowd.RequestMove(*this);
  } else {
    velocity_ = Vector3(0.0f);
  }
}

bool NavMeshAgent::Move(const Vector3& offset) {
  NavMesh* nav = NavMesh::Find();
  if (nav == nullptr || slot_ < 0 || !nav->Crowd().Slide(*this, surface_ + offset)) return false;
  written_ = surface_ + Vector3(0.0f, baseOffset_, 0.0f);
  GetTransform().SetPosition(written_);
  writtenChange_ = GetTransform().ChangeCount();
  return true;
}

void NavMeshAgent::Coast(float dt) {
  if (!updatePosition_) return;  // its controller walks it
  surface_ += Vector3(velocity_.x, 0.0f, velocity_.z) * dt;
  written_ = surface_ + Vector3(0.0f, baseOffset_, 0.0f);
  GetTransform().SetPosition(written_);
  writtenChange_ = GetTransform().ChangeCount();
}

void NavMeshAgent::TakeStep(dtCrowdAgent& state, float dt) {
  velocity_ = Vec(state.vel);
  if (!updatePosition_) {
    // The crowd stepped ahead on its own; the agent stays where its controller put it.
    state.npos[0] = surface_.x;
    state.npos[1] = surface_.y;
    state.npos[2] = surface_.z;
    Arrive(state);
    return;
  }
  surface_ = Vec(state.npos);
  Transform& t = GetTransform();
  // Read back through a parent it may differ by a rounding error, well inside kMovedByOthers2.
  written_ = surface_ + Vector3(0.0f, baseOffset_, 0.0f);
  bool turned = false;
  Quaternion facing;
  if (updateRotation_ && glm::length(Vector3(velocity_.x, 0.0f, velocity_.z)) > 1e-3f) {
    // Turn about the vertical towards the motion at the angular speed. The heading is the yaw
    // of where the object faces: the one the agent gave it, unless someone turned it since.
    // Thousands of agents turn each frame; converting their rotations to angles and back was
    // a tenth of their cost.
    if (!headingKnown_ || t.ChangeCount() != writtenChange_) {
      const Vector3 forward = t.Rotation() * kForward;
      heading_ = glm::degrees(std::atan2(forward.x, forward.z));
    }
    const float want = glm::degrees(std::atan2(velocity_.x, velocity_.z));
    float delta = std::fmod(want - heading_ + 540.0f, 360.0f) - 180.0f;
    const float maxTurn = angularSpeed_ * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    heading_ = std::fmod(heading_ + delta + 540.0f, 360.0f) - 180.0f;
    headingKnown_ = true;
    turned = true;
    facing = glm::angleAxis(glm::radians(heading_), kUp);
  }
  if (!turned) {
    t.SetPosition(written_);
  } else if (t.Parent() == nullptr) {
    t.SetLocalPose(written_, facing);
  } else {
    t.SetPositionAndRotation(written_, facing);
  }
  writtenChange_ = t.ChangeCount();
  Arrive(state);
}

void NavMeshAgent::Arrive(const dtCrowdAgent& state) {
  if (!hasPath_ || moveQueued_) return;
  if (state.targetState == DT_CROWDAGENT_TARGET_NONE || state.targetState == DT_CROWDAGENT_TARGET_FAILED) {
    hasPath_ = false;
    remaining_ = 0.0f;
    return;
  }
  // The crowd keeps the next few corners; past them the estimate is a straight line.
  float remaining = 0.0f;
  Vector3 last = surface_;
  for (int i = 0; i < state.ncorners; ++i) {
    const Vector3 corner = Vec(&state.cornerVerts[i * 3]);
    remaining += glm::length(corner - last);
    last = corner;
  }
  const bool toEnd = state.ncorners == 0 || (state.cornerFlags[state.ncorners - 1] & DT_STRAIGHTPATH_END) != 0;
  if (!toEnd) remaining += glm::length(destination_ - last);
  remaining_ = remaining;
  // A partial path ends short of the goal: that is where the agent stops. Neighbours
  // standing round the goal can hold an agent a little off it: within its own radius and
  // stalled there, it has arrived too.
  const bool held = remaining_ <= radius_ && glm::length(velocity_) < kStalled;
  if (state.targetState == DT_CROWDAGENT_TARGET_VALID && toEnd &&
      (remaining_ <= std::max(stoppingDistance_, kArrived) || held)) {
    ResetPath();
  }
}

}  // namespace engine

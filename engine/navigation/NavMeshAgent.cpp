#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// How far a target may lie from the surface and still be reached.
const Vector3 kGoalSearch(2.0f, 4.0f, 2.0f);
constexpr float kCornerReached = 0.1f;
}  // namespace

void NavMeshAgent::OnActivate() {
  NavMesh::Current().AddAgent(this);
  if (!Place()) Log::Warning("navigation agent on " + Owner().Name() + " is not on the walkable surface");
}

void NavMeshAgent::OnDeactivate() {
  if (NavMesh* nav = NavMesh::Find()) nav->RemoveAgent(this);
  velocity_ = Vector3(0.0f);
  poly_ = 0;
}

NavMeshAgent::~NavMeshAgent() {
  if (Runtime::HasCurrent()) {
    if (NavMesh* nav = NavMesh::Find()) nav->RemoveAgent(this);
  }
}

Vector3 NavMeshAgent::Separation() const {
  Vector3 push(0.0f);
  for (const NavMeshAgent* other : NavMesh::Current().Agents()) {
    if (other == this || other->poly_ == 0) continue;
    const Vector3 away(surface_.x - other->surface_.x, 0.0f, surface_.z - other->surface_.z);
    const float reach = (radius_ + other->radius_) * 2.5f;
    const float distance = glm::length(away);
    if (distance >= reach || distance < 1e-4f) continue;
    push += away / distance * (1.0f - distance / reach);
  }
  return push;
}

bool NavMeshAgent::Place() {
  NavMesh& nav = NavMesh::Current();
  poly_ = 0;
  if (!nav.EnsureBuilt()) return false;
  const Vector3 at = GetTransform().Position() - Vector3(0.0f, baseOffset_, 0.0f);
  Vector3 onMesh;
  poly_ = nav.Nearest(at, Vector3(std::max(radius_, 0.1f), std::max(height_, 0.5f), std::max(radius_, 0.1f)), onMesh);
  if (poly_ != 0) surface_ = onMesh;
  return poly_ != 0;
}

bool NavMeshAgent::Warp(const Vector3& position) {
  NavMesh& nav = NavMesh::Current();
  if (!nav.EnsureBuilt()) return false;
  Vector3 onMesh;
  const NavMesh::PolyRef ref = nav.Nearest(position, kGoalSearch, onMesh);
  if (ref == 0) return false;
  poly_ = ref;
  surface_ = onMesh;
  GetTransform().SetPosition(onMesh + Vector3(0.0f, baseOffset_, 0.0f));
  if (HasPath()) Replan();
  return true;
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  if (!IsActiveAndEnabled() || !Place()) {
    Log::Warning("SetDestination can only be called on an active agent placed on the walkable surface");
    return false;
  }
  Vector3 goal;
  goalPoly_ = NavMesh::Current().Nearest(target, kGoalSearch, goal);
  if (goalPoly_ == 0) return false;
  destination_ = goal;
  Replan();
  return HasPath();
}

void NavMeshAgent::ResetPath() {
  corridor_.clear();
  remaining_ = 0.0f;
}

void NavMeshAgent::Replan() {
  corridor_ = NavMesh::Current().FindCorridor(poly_, surface_, goalPoly_, destination_);
  // A partial path ends short of the goal: that is where the agent will stop.
}

void NavMeshAgent::OnFrame() {
  NavMesh& nav = NavMesh::Current();
  const float dt = Time::DeltaTime();
  // Follow the object if something else moved it (a warp by code, a push).
  if (!Place()) {
    velocity_ = Vector3(0.0f);
    return;
  }
  Vector3 desired(0.0f);
  if (HasPath()) {
    // The corridor starts where the agent is: drop what it has walked, replan if it left it.
    auto here = std::find(corridor_.begin(), corridor_.end(), poly_);
    if (here == corridor_.end()) {
      Replan();
    } else {
      corridor_.erase(corridor_.begin(), here);
    }
    const std::vector<Vector3> corners = nav.Corners(surface_, destination_, corridor_);
    remaining_ = 0.0f;
    Vector3 last = surface_;
    for (const Vector3& c : corners) {
      remaining_ += glm::length(c - last);
      last = c;
    }
    // The first corner is the agent's own point, and one it is already at is passed: head
    // for the next one, or it would sit on a corner it cannot quite reach.
    Vector3 next = corners.empty() ? surface_ : corners.back();
    for (const Vector3& c : corners) {
      if (glm::length(Vector3(c.x - surface_.x, 0.0f, c.z - surface_.z)) > kCornerReached) {
        next = c;
        break;
      }
    }
    const Vector3 toNext(next.x - surface_.x, 0.0f, next.z - surface_.z);
    const float distance = glm::length(toNext);
    if (remaining_ <= std::max(stoppingDistance_, 1e-3f) || distance < 1e-4f) {
      if (remaining_ <= std::max(stoppingDistance_, 0.05f)) ResetPath();
    } else if (!stopped_) {
      // Slow down for the last stretch so the agent does not overshoot.
      const float brake = acceleration_ > 0.0f ? std::sqrt(2.0f * acceleration_ * remaining_) : speed_;
      const Vector3 heading = toNext / distance;
      desired = heading * std::min(speed_, brake);
      // Keep out of the others' way, at no more than the agent's own speed. A push straight
      // against the heading would only stall two agents meeting head-on, so its opposing part
      // also steps the agent to its right, as people keep right on a pavement.
      const Vector3 push = Separation();
      const float opposing = std::max(0.0f, -glm::dot(push, heading));
      const Vector3 right(heading.z, 0.0f, -heading.x);
      desired += (push + right * (opposing * 3.0f)) * speed_;
      const float fast = glm::length(desired);
      if (fast > speed_) desired *= speed_ / fast;
    }
  }
  if (stopped_) desired = Vector3(0.0f);
  // Change velocity no faster than the acceleration allows.
  const Vector3 change = desired - velocity_;
  const float maxChange = acceleration_ * dt;
  const float changeLength = glm::length(change);
  velocity_ = changeLength > maxChange && changeLength > 0.0f ? velocity_ + change * (maxChange / changeLength) : desired;
  if (glm::length(velocity_) < 1e-4f) {
    velocity_ = Vector3(0.0f);
    return;
  }

  NavMesh::PolyRef end = poly_;
  Vector3 moved = nav.MoveAlongSurface(poly_, surface_, surface_ + velocity_ * dt, end);
  moved.y = nav.HeightAt(end, moved, moved.y);
  poly_ = end;
  surface_ = moved;
  Transform& t = GetTransform();
  t.SetPosition(moved + Vector3(0.0f, baseOffset_, 0.0f));
  if (updateRotation_ && glm::length(Vector3(velocity_.x, 0.0f, velocity_.z)) > 1e-3f) {
    // Turn towards the motion at the angular speed.
    const float want = glm::degrees(std::atan2(velocity_.x, velocity_.z));
    const float have = t.EulerAngles().y;
    float delta = std::fmod(want - have + 540.0f, 360.0f) - 180.0f;
    const float maxTurn = angularSpeed_ * dt;
    delta = std::clamp(delta, -maxTurn, maxTurn);
    t.SetEulerAngles(Vector3(0.0f, have + delta, 0.0f));
  }
}

}  // namespace engine

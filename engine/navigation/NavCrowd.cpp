#include "engine/navigation/NavCrowd.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {

namespace {

constexpr unsigned short kWalkableFlag = 1;
constexpr int kFirstCapacity = 64;
constexpr std::uint64_t kRetierEvery = 15;  // frames

enum Tier : unsigned char { kNear, kMid, kFar };

// Avoidance settings by tier: many sampled velocities near the player, a handful further out.
void SetAvoidance(dtCrowd& crowd) {
  dtObstacleAvoidanceParams fine = *crowd.getObstacleAvoidanceParams(0);
  fine.velBias = 0.5f;
  fine.adaptiveDivs = 7;
  fine.adaptiveRings = 2;
  fine.adaptiveDepth = 3;
  crowd.setObstacleAvoidanceParams(kNear, &fine);
  dtObstacleAvoidanceParams cheap = fine;
  cheap.adaptiveDivs = 5;
  cheap.adaptiveRings = 2;
  cheap.adaptiveDepth = 1;
  crowd.setObstacleAvoidanceParams(kMid, &cheap);
}

dtCrowdAgentParams ParamsOf(const NavMeshAgent& agent, unsigned char tier) {
  dtCrowdAgentParams p{};
  p.radius = std::max(agent.Radius(), 0.05f);
  p.height = std::max(agent.Height(), 0.1f);
  p.maxAcceleration = std::max(agent.Acceleration(), 0.0f);
  p.maxSpeed = agent.IsStopped() ? 0.0f : agent.Speed();
  p.collisionQueryRange = p.radius * (tier == kFar ? 5.0f : 8.0f);
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_TOPO;
  if (tier != kFar) p.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE;
  if (tier == kNear) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
  p.obstacleAvoidanceType = tier == kFar ? static_cast<unsigned char>(kMid) : tier;
  p.queryFilterType = 0;
  p.userData = const_cast<NavMeshAgent*>(&agent);
  return p;
}

}  // namespace

NavCrowd::NavCrowd(NavMesh& surface) : surface_(surface) {}

NavCrowd::~NavCrowd() {
  for (NavMeshAgent* a : agents_) {
    a->slot_ = -1;
    a->registered_ = false;
    a->moveQueued_ = false;
  }
  dtFreeCrowd(crowd_);
}

void NavCrowd::Register(NavMeshAgent& agent) {
  if (agent.registered_) return;
  agent.registered_ = true;
  agent.index_ = agents_.size();
  agents_.push_back(&agent);
}

void NavCrowd::Unregister(NavMeshAgent& agent) {
  if (!agent.registered_) return;
  Unplace(agent);
  CancelMove(agent);
  NavMeshAgent* last = agents_.back();
  agents_[agent.index_] = last;
  last->index_ = agent.index_;
  agents_.pop_back();
  agent.registered_ = false;
}

std::size_t NavCrowd::PlacedCount() const {
  return static_cast<std::size_t>(
      std::count_if(agents_.begin(), agents_.end(), [](const NavMeshAgent* a) { return a->slot_ >= 0; }));
}

void NavCrowd::Restart(dtNavMesh* mesh) {
  for (NavMeshAgent* a : agents_) a->slot_ = -1;
  moves_.clear();
  for (NavMeshAgent* a : agents_) a->moveQueued_ = false;
  dtFreeCrowd(crowd_);
  crowd_ = nullptr;
  mesh_ = mesh;
  warnedNoSurface_ = false;
  if (mesh == nullptr) return;
  int wanted = kFirstCapacity;
  while (wanted < static_cast<int>(agents_.size()) * 2) wanted *= 2;
  capacity_ = std::max(capacity_, wanted);
  float widest = surface_.Settings().agentRadius;
  for (const NavMeshAgent* a : agents_) widest = std::max(widest, a->Radius());
  crowd_ = dtAllocCrowd();
  if (crowd_ == nullptr || !crowd_->init(capacity_, widest, mesh)) {
    Log::Error("navigation: could not start the crowd");
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    return;
  }
  crowd_->getEditableFilter(0)->setIncludeFlags(kWalkableFlag);
  crowd_->getEditableFilter(0)->setExcludeFlags(0);
  SetAvoidance(*crowd_);
  for (NavMeshAgent* a : agents_) {
    if (!Place(*a)) {
      Log::Warning("navigation agent on " + a->Owner().Name() + " is not on the walkable surface");
    } else if (a->hasPath_) {
      RequestMove(*a);
    }
  }
}

void NavCrowd::Grow() {
  // Every agent is placed again in a crowd twice the size: a wave of spawns, not a frame's work.
  capacity_ *= 2;
  Restart(mesh_);
}

bool NavCrowd::Place(NavMeshAgent& agent) {
  Unplace(agent);
  if (crowd_ == nullptr) return false;
  const Vector3 at = agent.GetTransform().Position() - Vector3(0.0f, agent.BaseOffset(), 0.0f);
  const Vector3 extents(std::max(agent.Radius(), 0.1f), std::max(agent.Height(), 0.5f), std::max(agent.Radius(), 0.1f));
  Vector3 onMesh;
  if (surface_.Nearest(at, extents, onMesh) == 0) return false;
  const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
  const dtCrowdAgentParams params = ParamsOf(agent, agent.tier_);
  int slot = crowd_->addAgent(pos, &params);
  if (slot < 0) {  // full
    Grow();  // places this agent too
    return agent.slot_ >= 0;
  }
  if (crowd_->getAgent(slot)->state == DT_CROWDAGENT_STATE_INVALID) {
    crowd_->removeAgent(slot);
    return false;
  }
  agent.slot_ = slot;
  agent.surface_ = onMesh;
  agent.written_ = agent.GetTransform().Position();
  return true;
}

void NavCrowd::Unplace(NavMeshAgent& agent) {
  if (agent.slot_ >= 0 && crowd_ != nullptr) crowd_->removeAgent(agent.slot_);
  agent.slot_ = -1;
}

void NavCrowd::RequestMove(NavMeshAgent& agent) {
  if (agent.moveQueued_) return;
  agent.moveQueued_ = true;
  moves_.push_back(&agent);
}

void NavCrowd::CancelMove(NavMeshAgent& agent) {
  if (agent.moveQueued_) {
    moves_.erase(std::remove(moves_.begin(), moves_.end(), &agent), moves_.end());
    agent.moveQueued_ = false;
  }
  if (agent.slot_ >= 0 && crowd_ != nullptr) crowd_->resetMoveTarget(agent.slot_);
}

void NavCrowd::PushParams(NavMeshAgent& agent) {
  if (agent.slot_ < 0 || crowd_ == nullptr) return;
  const dtCrowdAgentParams params = ParamsOf(agent, agent.tier_);
  crowd_->updateAgentParameters(agent.slot_, &params);
}

const dtCrowdAgent* NavCrowd::StateOf(const NavMeshAgent& agent) const {
  if (agent.slot_ < 0 || crowd_ == nullptr) return nullptr;
  return crowd_->getAgent(agent.slot_);
}

void NavCrowd::HandOverMoves() {
  for (int n = 0; n < kMovesPerFrame && !moves_.empty(); ++n) {
    NavMeshAgent* a = moves_.front();
    moves_.pop_front();
    a->moveQueued_ = false;
    if (a->slot_ < 0 || !a->hasPath_) continue;
    const float target[3] = {a->destination_.x, a->destination_.y, a->destination_.z};
    if (!crowd_->requestMoveTarget(a->slot_, a->goalPoly_, target)) a->hasPath_ = false;
  }
}

void NavCrowd::Retier() {
  const SceneObject* focus = focus_.Get();
  const Vector3 centre = focus != nullptr ? focus->GetTransform().Position() : Vector3(0.0f);
  for (NavMeshAgent* a : agents_) {
    unsigned char tier = kNear;
    if (focus != nullptr) {
      const Vector3 d = a->surface_ - centre;
      const float flat = d.x * d.x + d.z * d.z;
      tier = flat <= kNearRange * kNearRange ? kNear : flat <= kMidRange * kMidRange ? kMid : kFar;
    }
    if (tier != a->tier_) {
      a->tier_ = tier;
      PushParams(*a);
    }
  }
}

void NavCrowd::Step(float dt) {
  if (crowd_ == nullptr) {
    if (!agents_.empty() && !warnedNoSurface_) {
      warnedNoSurface_ = true;
      Log::Warning("navigation: " + std::to_string(agents_.size()) +
                   " agents wait for a walkable surface; a scene with agents asks for one while it is built");
    }
    return;
  }
  if (!(dt > 0.0f)) return;  // paused
  for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->FollowObject(*this);
  HandOverMoves();
  if (steps_++ % kRetierEvery == 0) Retier();
  crowd_->update(dt, nullptr);
  for (NavMeshAgent* a : agents_) {
    if (a->slot_ >= 0) a->TakeStep(*crowd_->getAgent(a->slot_), dt);
  }
}

}  // namespace engine

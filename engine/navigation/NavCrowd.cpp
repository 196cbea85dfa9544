/*
 * Steers navigation agents with several Detour crowds, called lanes. Lane 0 holds the near and
 * middle tiers and is updated every frame, while the far lanes take turns. An agent is registered
 * first, then placed in a slot of one lane; a slot of -1 means no crowd holds it. Destinations
 * wait in a queue that Step hands over a few at a time, before it sorts agents into tiers, updates
 * two lanes and passes the results back to the agents. Restart rebuilds every lane, which is also
 * how the crowds grow.
 */
#include "engine/navigation/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"

namespace engine {

namespace {

constexpr unsigned short kWalkableFlag = 1;
constexpr int kFirstCapacity = 64;
constexpr std::uint64_t kRetierEvery = 15;  // frames
constexpr float kLongestStep = 0.25f;       // seconds a far lane integrates at most

// The first two values double as indices of the avoidance settings stored in each crowd, so their
// order matters.
enum Tier : unsigned char { kNear, kMid, kFar };

// Avoidance settings by tier: many sampled velocities near the player, a handful further out
// (where agents also step less often, see the lanes).
void SetAvoidance(dtCrowd& crowd) {
  // Starts from the crowd's own defaults, so the fields not set here keep usable values.
  dtObstacleAvoidanceParams fine = *crowd.getObstacleAvoidanceParams(0);
  fine.velBias = 0.5f;
  fine.adaptiveDivs = 7;
  fine.adaptiveRings = 2;
  fine.adaptiveDepth = 2;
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
  // A stopped agent stays in the crowd with no speed, so it is still a neighbour to the others.
  p.maxSpeed = agent.IsStopped() ? 0.0f : agent.Speed();
  // Neighbours are looked for this far: where avoidance runs, far enough to see a meeting
  // coming; beyond that, just enough to keep apart.
  p.collisionQueryRange = p.radius * (tier == kNear ? 8.0f : 5.0f);
  p.pathOptimizationRange = p.radius * 30.0f;
  p.separationWeight = 2.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_SEPARATION | DT_CROWD_OPTIMIZE_TOPO |
                  DT_CROWD_OBSTACLE_AVOIDANCE;
  if (tier == kNear) p.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
  // Far agents borrow the middle settings, as only two sets are configured.
  p.obstacleAvoidanceType = tier == kFar ? static_cast<unsigned char>(kMid) : tier;
  p.queryFilterType = 0;
  p.userData = const_cast<NavMeshAgent*>(&agent);
  return p;
}

}  // namespace

NavCrowd::NavCrowd(NavMesh& surface) : surface_(surface) {}

NavCrowd::~NavCrowd() {
  // Agents can outlive the crowd. With registered_ cleared, a later Unregister returns at once
  // instead of touching freed lanes.
  for (NavMeshAgent* a : agents_) {
    a->slot_ = -1;
    a->registered_ = false;
    a->moveQueued_ = false;
  }
  FreeCrowds();
}

void NavCrowd::FreeCrowds() {
  for (dtCrowd*& lane : lanes_) {
    dtFreeCrowd(lane);
    lane = nullptr;
  }
}

void NavCrowd::Register(NavMeshAgent& agent) {
  if (agent.registered_) return;
  agent.registered_ = true;
  // The agent remembers its position in the list so that Unregister can remove it without a
  // search.
  agent.index_ = agents_.size();
  agents_.push_back(&agent);
}

void NavCrowd::Unregister(NavMeshAgent& agent) {
  if (!agent.registered_) return;
  Unplace(agent);
  // The queue holds plain pointers, so the agent must leave it before it goes away.
  CancelMove(agent);
  // The last agent fills the gap: removing A from A, B, C leaves C, B. Its index has to follow, or
  // its own removal would hit the wrong entry.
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

// Slots are simply forgotten here, since the crowds that own them are freed as a whole. With a
// null mesh the agents stay registered but unplaced until a later restart brings a surface.
void NavCrowd::Restart(dtNavMesh* mesh) {
  for (NavMeshAgent* a : agents_) {
    a->slot_ = -1;
    a->moveQueued_ = false;
  }
  moves_.clear();
  FreeCrowds();
  mesh_ = mesh;
  warnedNoSurface_ = false;
  if (mesh == nullptr) return;
  // Doubles until each lane could hold every registered agent: 100 agents give 128. The capacity
  // never shrinks on a restart.
  int wanted = kFirstCapacity;
  while (wanted < static_cast<int>(agents_.size())) wanted *= 2;
  capacity_ = std::max(capacity_, wanted);
  float widest = surface_.Settings().agentRadius;
  for (const NavMeshAgent* a : agents_) widest = std::max(widest, a->Radius());
  for (dtCrowd*& lane : lanes_) {
    lane = dtAllocCrowd();
    // The crowd's neighbour grid has cells three times this: at twice the widest agent a
    // neighbour query looks at a few cells instead of dozens.
    if (lane == nullptr || !lane->init(capacity_, widest * 2.0f, mesh)) {
      Log::Error("navigation: could not start the crowd");
      FreeCrowds();
      return;
    }
    lane->getEditableFilter(0)->setIncludeFlags(kWalkableFlag);
    lane->getEditableFilter(0)->setExcludeFlags(0);
    SetAvoidance(*lane);
  }
  for (float& t : laneTime_) t = 0.0f;
  for (NavMeshAgent* a : agents_) {
    if (!Place(*a)) {
      Log::Warning("navigation agent on " + a->Owner().Name() + " is not on the walkable surface");
    } else if (a->hasPath_) {
      // The old path went with the old crowd, so an agent that had one asks for it again.
      RequestMove(*a);
    }
  }
}

void NavCrowd::Grow() {
  // Every agent is placed again in crowds twice the size: a wave of spawns, not a frame's work.
  capacity_ *= 2;
  // Replaces all lanes, so slots and crowd agent pointers obtained before this call are no longer
  // valid.
  Restart(mesh_);
}

// Far agents are sorted by the square block of ground they stand on, so those in the same block
// share a lane and can avoid each other. The lane pattern repeats across the world.
int NavCrowd::LaneFor(const NavMeshAgent& agent) const {
  if (agent.tier_ != kFar) return 0;
  // Rounding down keeps blocks the same size on both sides of zero; a plain cast would merge the
  // two around it.
  const int bx = static_cast<int>(std::floor(agent.surface_.x / kLaneBlock));
  const int bz = static_cast<int>(std::floor(agent.surface_.z / kLaneBlock));
  constexpr int kRows = kFarLanes / kLaneColumns;
  // The remainder of a negative number is negative in C++, so the count is added back: with 4
  // columns, block -1 would land in column 3.
  const int column = ((bx % kLaneColumns) + kLaneColumns) % kLaneColumns;
  const int row = ((bz % kRows) + kRows) % kRows;
  return 1 + column + row * kLaneColumns;
}

bool NavCrowd::Place(NavMeshAgent& agent) {
  Unplace(agent);
  if (!Ready()) return false;
  // The object's origin sits BaseOffset above the surface, so the search starts from its foot.
  const Vector3 at = agent.GetTransform().Position() - Vector3(0.0f, agent.BaseOffset(), 0.0f);
  const Vector3 extents(std::max(agent.Radius(), 0.1f), std::max(agent.Height(), 0.5f), std::max(agent.Radius(), 0.1f));
  Vector3 onMesh;
  if (surface_.Nearest(at, extents, onMesh) == 0) return false;
  agent.surface_ = onMesh;
  agent.tier_ = TierAt(onMesh);  // straight into its lane, no move at the next sort
  // LaneFor reads surface_ and tier_, so both must be set by now.
  const int lane = LaneFor(agent);
  const float pos[3] = {onMesh.x, onMesh.y, onMesh.z};
  const dtCrowdAgentParams params = ParamsOf(agent, agent.tier_);
  const int slot = lanes_[lane]->addAgent(pos, &params);
  if (slot < 0) {  // full
    // Growing places the agents in the registered list, so this one must already be registered.
    Grow();  // places this agent too
    return agent.slot_ >= 0;
  }
  // Detour can hand out a slot and still find no polygon for the agent; the slot is given back.
  if (lanes_[lane]->getAgent(slot)->state == DT_CROWDAGENT_STATE_INVALID) {
    lanes_[lane]->removeAgent(slot);
    return false;
  }
  agent.slot_ = slot;
  agent.lane_ = static_cast<unsigned char>(lane);
  agent.written_ = agent.GetTransform().Position();
  agent.writtenChange_ = agent.GetTransform().ChangeCount();
  // The walls around it are found now, while it is placed, instead of for a whole wave of new
  // agents in the crowd's next step.
  dtCrowdAgent& placed = *lanes_[lane]->getEditableAgent(slot);
  placed.boundary.update(placed.corridor.getFirstPoly(), placed.npos, placed.params.collisionQueryRange,
                         const_cast<dtNavMeshQuery*>(lanes_[lane]->getNavMeshQuery()), lanes_[lane]->getFilter(0));
  return true;
}

void NavCrowd::Unplace(NavMeshAgent& agent) {
  if (agent.slot_ >= 0 && Ready()) lanes_[agent.lane_]->removeAgent(agent.slot_);
  agent.slot_ = -1;
}

// Moves an agent to another lane while keeping its velocity and, where possible, its planned path.
// The caller sets the new tier first, because the parameters are built from it.
void NavCrowd::Transfer(NavMeshAgent& agent, int lane) {
  const dtCrowdAgent& from = *lanes_[agent.lane_]->getAgent(agent.slot_);
  // Everything needed is copied out before removal, as the old slot may be reused afterwards.
  const std::vector<dtPolyRef> path(from.corridor.getPath(), from.corridor.getPath() + from.corridor.getPathCount());
  float target[3], pos[3], vel[3], targetPos[3];
  dtVcopy(target, from.corridor.getTarget());
  dtVcopy(pos, from.npos);
  dtVcopy(vel, from.vel);
  dtVcopy(targetPos, from.targetPos);
  const bool walking = from.targetState == DT_CROWDAGENT_TARGET_VALID && !path.empty();
  const dtPolyRef targetRef = from.targetRef;
  const bool partial = from.partial;
  lanes_[agent.lane_]->removeAgent(agent.slot_);
  agent.slot_ = -1;
  const dtCrowdAgentParams params = ParamsOf(agent, agent.tier_);
  const int slot = lanes_[lane]->addAgent(pos, &params);
  if (slot < 0) {
    // The restart inside places this agent too and requests its path again, so nothing is left to
    // carry over.
    Grow();
    return;
  }
  agent.slot_ = slot;
  agent.lane_ = static_cast<unsigned char>(lane);
  dtCrowdAgent& to = *lanes_[lane]->getEditableAgent(slot);
  dtVcopy(to.vel, vel);
  // The old corridor fits only if the new lane put the agent on the polygon where that path
  // begins.
  if (walking && to.corridor.getFirstPoly() == path.front()) {
    to.corridor.setCorridor(target, path.data(), static_cast<int>(path.size()));
    to.targetState = DT_CROWDAGENT_TARGET_VALID;
    to.targetRef = targetRef;
    dtVcopy(to.targetPos, targetPos);
    to.partial = partial;
  } else if (agent.hasPath_) {
    RequestMove(agent);  // its path was still being planned, or it stood on a poly edge
  }
}

// An agent is queued at most once. The destination is read at handover, so a change made while
// waiting is still picked up.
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
  if (agent.slot_ >= 0 && Ready()) lanes_[agent.lane_]->resetMoveTarget(agent.slot_);
}

void NavCrowd::PushParams(NavMeshAgent& agent) {
  if (agent.slot_ < 0 || !Ready()) return;
  const dtCrowdAgentParams params = ParamsOf(agent, agent.tier_);
  lanes_[agent.lane_]->updateAgentParameters(agent.slot_, &params);
}

// Gives null while the agent is unplaced. The pointer belongs to the lane, so it should not be
// kept across a transfer or restart.
const dtCrowdAgent* NavCrowd::StateOf(const NavMeshAgent& agent) const {
  if (agent.slot_ < 0 || !Ready()) return nullptr;
  return lanes_[agent.lane_]->getAgent(agent.slot_);
}

// Moves the agent along the surface towards the point. Walls can stop it short, so surface_ takes
// the position actually reached, and true means only that the agent was placed.
bool NavCrowd::Slide(NavMeshAgent& agent, const Vector3& to) {
  if (agent.slot_ < 0 || !Ready()) return false;
  dtCrowd& lane = *lanes_[agent.lane_];
  dtCrowdAgent& a = *lane.getEditableAgent(agent.slot_);
  const float target[3] = {to.x, to.y, to.z};
  a.corridor.movePosition(target, const_cast<dtNavMeshQuery*>(lane.getNavMeshQuery()), lane.getFilter(0));
  dtVcopy(a.npos, a.corridor.getPos());
  agent.surface_ = Vector3(a.npos[0], a.npos[1], a.npos[2]);
  return true;
}

void NavCrowd::HandOverMoves() {
  // The limit spreads path planning over frames. An entry that has lost its slot or path still
  // uses up a turn.
  for (int n = 0; n < kMovesPerFrame && !moves_.empty(); ++n) {
    NavMeshAgent* a = moves_.front();
    moves_.pop_front();
    a->moveQueued_ = false;
    if (a->slot_ < 0 || !a->hasPath_) continue;
    const float target[3] = {a->destination_.x, a->destination_.y, a->destination_.z};
    // A refused request ends the path, so the agent does not go on waiting for it.
    if (!lanes_[a->lane_]->requestMoveTarget(a->slot_, a->goalPoly_, target)) a->hasPath_ = false;
  }
}

unsigned char NavCrowd::TierAt(const Vector3& point) const {
  const SceneObject* focus = focus_.Get();
  // Without a focus object every point counts as near, which puts all agents in lane 0.
  return focus == nullptr ? static_cast<unsigned char>(kNear) : TierAt(point, focus->GetTransform().Position());
}

unsigned char NavCrowd::TierAt(const Vector3& point, const Vector3& focus) {
  const Vector3 d = point - focus;
  // Height is ignored, and squared distances spare a square root. A point exactly on a boundary
  // belongs to the nearer tier.
  const float flat = d.x * d.x + d.z * d.z;
  return flat <= kNearRange * kNearRange ? kNear : flat <= kMidRange * kMidRange ? kMid : kFar;
}

void NavCrowd::Retier() {
  // A share of the agents each frame, all of them every kRetierEvery frames: no frame pays
  // for the whole crowd.
  if (agents_.empty()) return;
  const SceneObject* focus = focus_.Get();
  const Vector3 centre = focus != nullptr ? focus->GetTransform().Position() : Vector3(0.0f);
  // Rounded up so that a full round fits: 100 agents give 7 a frame, and 15 frames cover 105.
  const std::size_t share = (agents_.size() + kRetierEvery - 1) / kRetierEvery;
  for (std::size_t n = 0; n < share && !agents_.empty(); ++n) {
    if (retierCursor_ >= agents_.size()) retierCursor_ = 0;
    NavMeshAgent* a = agents_[retierCursor_++];
    const unsigned char tier = focus != nullptr ? TierAt(a->surface_, centre) : static_cast<unsigned char>(kNear);
    // A far agent can keep its tier yet cross into a block of another lane, so the lane is
    // compared as well.
    if (tier == a->tier_ && (a->slot_ < 0 || LaneFor(*a) == a->lane_)) continue;
    a->tier_ = tier;
    if (a->slot_ < 0) continue;
    const int lane = LaneFor(*a);
    if (lane != a->lane_) {
      Transfer(*a, lane);
      // A transfer may restart the crowds, and a failed restart leaves no lanes to work with.
      if (!Ready()) return;
    } else {
      // Near and middle agents share lane 0, so a change between them only needs new parameters.
      PushParams(*a);
    }
  }
}

void NavCrowd::Step(float dt) {
  if (!Ready()) {
    if (!agents_.empty() && !warnedNoSurface_) {
      warnedNoSurface_ = true;
      Log::Warning("navigation: " + std::to_string(agents_.size()) +
                   " agents wait for a walkable surface; a scene with agents asks for one while it is built");
    }
    return;
  }
  // Also turns away NaN, which would otherwise reach every agent's position.
  if (!(dt > 0.0f)) return;  // paused
  for (std::size_t i = 0; i < agents_.size(); ++i) agents_[i]->FollowObject(*this);
  HandOverMoves();
  Retier();
  // Lane 0 every frame, and one far lane over the time since it last moved.
  const int far = 1 + static_cast<int>(steps_ % kFarLanes);
  ++steps_;
  for (int lane = 1; lane <= kFarLanes; ++lane) laneTime_[lane] += dt;
  // With 8 far lanes and frames of 0.02 s, a lane would wait 0.16 s and catch up in one update.
  // Time beyond the limit is discarded, as the lane's clock restarts from zero.
  const float farStep = std::min(laneTime_[far], kLongestStep);
  laneTime_[far] = 0.0f;
  lanes_[0]->update(dt, nullptr);
  lanes_[far]->update(farStep, nullptr);
  for (NavMeshAgent* a : agents_) {
    if (a->slot_ < 0) continue;
    if (a->lane_ == 0) {
      a->TakeStep(*lanes_[0]->getEditableAgent(a->slot_), dt);
    } else if (a->lane_ == far) {
      // Takes the lane's own step rather than the frame's, to match the time its crowd was just
      // advanced by.
      a->TakeStep(*lanes_[far]->getEditableAgent(a->slot_), farStep);
    } else {
      // Agents whose lane was not updated are carried on by the frame time until their turn comes.
      a->Coast(dt);
    }
  }
}

}  // namespace engine

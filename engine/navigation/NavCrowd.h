#pragma once
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

class dtCrowd;
class dtNavMesh;
struct dtCrowdAgent;

namespace engine {

class NavMesh;
class NavMeshAgent;

// The agents on one baked surface, moved together once a frame. Neighbours come from the
// crowd's grid, so steering costs agents x a few neighbours; a new destination is handed over
// a few agents a frame and long paths are planned a slice at a time, so a wave of orders is
// spread over frames instead of landing on one. Agents near the focus (the player) move every
// frame; far ones move in lanes, one lane a frame, coasting on their velocity in between.
class NavCrowd {
 public:
  // Destinations handed to the crowd per frame; the rest wait their turn.
  static constexpr int kMovesPerFrame = 16;
  // Steering quality falls with distance from the focus (the player): full avoidance near,
  // a cheap one further out, and beyond that only separation.
  static constexpr float kNearRange = 30.0f;
  static constexpr float kMidRange = 60.0f;
  // Far agents are split by blocks of the city into this many lanes (a pattern of blocks,
  // kLaneColumns across and kFarLanes / kLaneColumns down, repeated over the city), so
  // neighbours mostly share a lane. Agents in different lanes do not see each other: two far
  // agents meeting right on a block's edge may brush through one another, out where the player
  // cannot see. Each far lane moves one frame in kFarLanes.
  static constexpr int kFarLanes = 8;
  static constexpr int kLaneColumns = 4;
  static constexpr float kLaneBlock = 36.0f;

  explicit NavCrowd(NavMesh& surface);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  // Agents enabled in the runtime, placed on the surface or waiting for one.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  std::size_t AgentCount() const { return agents_.size(); }
  // Agents standing on the surface now.
  std::size_t PlacedCount() const;

  // The surface was baked (mesh) or dropped (nullptr): every agent is placed again.
  void Restart(dtNavMesh* mesh);
  bool Ready() const { return lanes_[0] != nullptr; }

  // Puts the agent on the surface near its object; false when nothing walkable is near.
  bool Place(NavMeshAgent& agent);
  void Unplace(NavMeshAgent& agent);
  // The agent's destination goes to the crowd on its turn.
  void RequestMove(NavMeshAgent& agent);
  void CancelMove(NavMeshAgent& agent);
  // Speed, size and the like changed.
  void PushParams(NavMeshAgent& agent);
  const dtCrowdAgent* StateOf(const NavMeshAgent& agent) const;
  // Moves a placed agent along the surface towards `to` (stopped by the surface's edges);
  // false when it is not placed.
  bool Slide(NavMeshAgent& agent, const Vector3& to);

  // Every agent's destination moves by offset (the level moved under them).
  void ShiftDestinations(const Vector3& offset);

  // Avoidance is finest near this object; without one every agent steers at full quality.
  void SetFocus(SceneObject* focus) { focus_ = focus; }

  // One frame: follow objects moved by others, hand over destinations, steer, move.
  void Step(float dt);

 private:
  void Grow();
  void Retier();
  void HandOverMoves();
  int LaneFor(const NavMeshAgent& agent) const;
  unsigned char TierAt(const Vector3& point) const;
  static unsigned char TierAt(const Vector3& point, const Vector3& focus);
  // Moves a placed agent to another lane with its corridor, so it walks on without a replan.
  void Transfer(NavMeshAgent& agent, int lane);
  void FreeCrowds();

  NavMesh& surface_;
  dtCrowd* lanes_[1 + kFarLanes] = {};  // lane 0 moves every frame
  float laneTime_[1 + kFarLanes] = {};  // time since each far lane last moved
  dtNavMesh* mesh_ = nullptr;
  int capacity_ = 0;
  std::vector<NavMeshAgent*> agents_;
  std::deque<NavMeshAgent*> moves_;
  Handle<SceneObject> focus_;
  std::uint64_t steps_ = 0;
  std::size_t retierCursor_ = 0;
  bool warnedNoSurface_ = false;
};

}  // namespace engine

#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

struct dtCrowdAgent;

namespace engine {

class NavCrowd;

// Walks its object over the navigation surface towards a destination, as one of the crowd
// the surface moves every frame. While enabled it owns the object's position (a body on the
// object should be kinematic); a disabled agent leaves the object alone, so physics can knock
// it over. Moving the object by code puts the agent where it was put.
class NavMeshAgent final : public Component {
 public:
  // Plans a path to the walkable point nearest `target`; false when the agent is off the
  // surface or nothing walkable is near the target.
  bool SetDestination(const Vector3& target);
  Vector3 Destination() const { return destination_; }
  void ResetPath();
  bool HasPath() const { return hasPath_; }
  bool IsPathStale() const { return false; }
  float RemainingDistance() const { return remaining_; }

  bool IsStopped() const { return stopped_; }
  void SetStopped(bool stopped);

  float Speed() const { return speed_; }
  void SetSpeed(float speed);
  float AngularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float degrees) { angularSpeed_ = degrees; }
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration);
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
  float BaseOffset() const { return baseOffset_; }  // height of the object's origin above the surface
  void SetBaseOffset(float offset) { baseOffset_ = offset; }
  float Radius() const { return radius_; }
  void SetRadius(float radius);
  float Height() const { return height_; }
  void SetHeight(float height);
  bool UpdateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool update) { updateRotation_ = update; }
  // Off: the crowd plans and steers the agent (Velocity() is where it wants to go) but leaves
  // its object alone; the object's own controller walks it with Move(), so the agent's walkers
  // and the player share one way of moving.
  bool UpdatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool update) { updatePosition_ = update; }
  // Walks the agent by `offset` along the surface (walls stop it, slopes carry it) and puts
  // its object there; false when it is not on the surface.
  bool Move(const Vector3& offset);

  // On the walkable surface as of its last placement.
  bool IsOnNavMesh() const { return slot_ >= 0; }
  Vector3 Velocity() const { return velocity_; }
  // Puts the agent on the surface at the walkable point nearest `position`.
  bool Warp(const Vector3& position);

  void OnActivate() override;
  void OnDeactivate() override;
  ~NavMeshAgent() override;

 private:
  friend class NavCrowd;
  // Before the crowd moves: re-place the agent if someone else moved its object, and retry
  // one that is off the surface.
  void FollowObject(NavCrowd& crowd);
  // After it moved: the crowd's step onto the object, and the arrival check.
  // `dt` is the time the crowd's step covered.
  void TakeStep(dtCrowdAgent& state, float dt);
  // The path's end: the remaining distance, and done once within the stopping distance.
  void Arrive(const dtCrowdAgent& state);
  // Between the steps of its lane: carried on at its velocity.
  void Coast(float dt);
  void PushParams();

  float speed_ = 3.5f;
  float angularSpeed_ = 120.0f;
  float acceleration_ = 8.0f;
  float stoppingDistance_ = 0.0f;
  float baseOffset_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool updateRotation_ = true;
  bool updatePosition_ = true;
  bool stopped_ = false;

  // Kept by the crowd.
  int slot_ = -1;  // place in the crowd, -1 while off the surface
  std::size_t index_ = 0;  // place in the crowd's list of agents
  bool registered_ = false;
  bool moveQueued_ = false;  // the destination waits for its turn
  unsigned char tier_ = 0;   // steering quality by distance from the focus
  unsigned char lane_ = 0;   // which of the crowd's lanes moves it

  bool hasPath_ = false;
  std::uint32_t goalPoly_ = 0;
  Vector3 surface_{0.0f};  // the agent's point on the surface
  Vector3 destination_{0.0f};
  Vector3 written_{0.0f};  // where the agent last put its object
  // The object's change count right after the agent last put it there: while it holds, nobody
  // else moved or turned the object, so neither its place nor its heading need reading back.
  std::uint32_t writtenChange_ = 0;
  float heading_ = 0.0f;  // degrees about the vertical, as the agent last turned it
  bool headingKnown_ = false;
  Vector3 velocity_{0.0f};
  float remaining_ = 0.0f;
};

}  // namespace engine

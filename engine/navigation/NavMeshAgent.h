#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Walks its object over the navigation surface towards a destination, every frame. While
// enabled it owns the object's position (a body on the object should be kinematic); a
// disabled agent leaves the object alone, so physics can knock it over.
class NavMeshAgent final : public Component {
 public:
  // Plans a path to the walkable point nearest `target`; false when the agent is off the
  // surface or nothing walkable is near the target.
  bool SetDestination(const Vector3& target);
  Vector3 Destination() const { return destination_; }
  void ResetPath();
  bool HasPath() const { return !corridor_.empty(); }
  bool IsPathStale() const { return false; }
  float RemainingDistance() const { return remaining_; }

  bool IsStopped() const { return stopped_; }
  void SetStopped(bool stopped) { stopped_ = stopped; }

  float Speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }
  float AngularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float degrees) { angularSpeed_ = degrees; }
  float Acceleration() const { return acceleration_; }
  void SetAcceleration(float acceleration) { acceleration_ = acceleration; }
  float StoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float distance) { stoppingDistance_ = distance; }
  float BaseOffset() const { return baseOffset_; }  // height of the object's origin above the surface
  void SetBaseOffset(float offset) { baseOffset_ = offset; }
  float Radius() const { return radius_; }
  void SetRadius(float radius) { radius_ = radius; }
  float Height() const { return height_; }
  void SetHeight(float height) { height_ = height; }
  bool UpdateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool update) { updateRotation_ = update; }

  // On the walkable surface as of its last placement.
  bool IsOnNavMesh() const { return poly_ != 0; }
  Vector3 Velocity() const { return velocity_; }
  // Puts the agent on the surface at the walkable point nearest `position`.
  bool Warp(const Vector3& position);

  void OnActivate() override;
  void OnDeactivate() override;
  void OnFrame() override;
  ~NavMeshAgent() override;

 private:
  // Finds the agent's polygon under its object; false when off the surface.
  bool Place();
  void Replan();
  // Steers a walking agent away from the agents it is about to bump into.
  Vector3 Separation() const;

  float speed_ = 3.5f;
  float angularSpeed_ = 120.0f;
  float acceleration_ = 8.0f;
  float stoppingDistance_ = 0.0f;
  float baseOffset_ = 0.0f;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  bool updateRotation_ = true;
  bool stopped_ = false;

  std::uint32_t poly_ = 0;
  std::uint32_t goalPoly_ = 0;
  Vector3 surface_{0.0f};  // the agent's point on the surface
  Vector3 destination_{0.0f};
  std::vector<std::uint32_t> corridor_;
  Vector3 velocity_{0.0f};
  float remaining_ = 0.0f;
};

}  // namespace engine

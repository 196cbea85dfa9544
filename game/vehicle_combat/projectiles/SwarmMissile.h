#pragma once
#include "engine/core/Math.h"
#include "game/vehicle_combat/projectiles/Missile.h"

namespace tarsk::kestrel {

// A missile fired in a swarm: while locked its nose weaves round its guided course, each one on
// its own stretch of noise, so a salvo spreads out instead of flying in file. The weave is widest
// far from the target and fresh from the launcher; it dies away over `swarmFadeTime` seconds and
// inside `swarmFadeDistance`, while a direct pull toward the target grows in its place.
//
// The weave is an offset from the course, not a turn added to it: the guidance steers the course
// and the nose is drawn round it, so the weave is the same at any frame rate and never carries
// the missile out of its own lock.
class SwarmMissile : public Missile {
 public:
  float maxSwarmAmount = 20.0f;  ///< degrees of weave at full amount
  float swarmFadeDistance = 100.0f;
  float swarmFrequency = 2.0f;
  float guidanceSteeringPower = 5.0f;
  float swarmFadeTime = 5.0f;  ///< seconds
  double startTime = 0.0;
  float randomTimeOffset = 0.0f;

  /// The weave amount 0..1 at a distance from the target, `elapsed` seconds after launch.
  float SwarmAmount(float distance, float elapsed) const;
  /// The heading the guidance steers; the nose weaves round it.
  const engine::Quaternion& Course() const { return course_; }

  float Speed() const override { return speed; }
  void OnActivate() override;
  void MovementUpdate() override;

 private:
  // Pulls the course toward the target and draws the nose round it.
  void Swarm(const engine::Vector3& targetPosition);

  engine::Quaternion course_{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Quaternion shown_{1.0f, 0.0f, 0.0f, 0.0f};  // the nose as last drawn
};

}  // namespace tarsk::kestrel

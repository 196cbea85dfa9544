#pragma once
#include "game/vehicle_combat/projectiles/Missile.h"

namespace tarsk::kestrel {

// A missile fired in a swarm: while locked it weaves round its course, each one on its own
// stretch of noise, so a salvo spreads out instead of flying in file. The weave is widest far
// from the target and fresh from the launcher; it dies away over `swarmFadeTime` seconds and
// inside `swarmFadeDistance`, while a direct pull toward the target grows in its place, so the
// salvo still closes on what it was fired at.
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

  float Speed() const override { return speed; }
  void OnActivate() override;
  void OnFrame() override;

 private:
  void Swarm(const engine::Vector3& targetPosition);
};

}  // namespace tarsk::kestrel

#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/weapons/TurretMode.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

namespace radar {
struct Team;
class TargetSelector;
class Trackable;
}  // namespace radar

class Weapon;

// A weapon on a turning mount. Independent turrets take their selector's target (without a
// selector: the nearest active trackable of a hostile team within `acquisitionRange`), turn the mount toward it
// (leading a moving one) and aim the weapon once the mount points within the assist angle; manual ones follow the
// player's aim; auto ones take the target the vehicle gives them.
class Turret : public engine::Component {
 public:
  TurretMode turretMode = TurretMode::Independent;
  bool lockToTarget = false;  ///< snap the mount onto the aim instead of turning at `turnRate`
  bool aimAssist = true;
  float aimAssistAngleThreshold = 0.0f;        ///< degrees
  engine::Handle<engine::SceneObject> gimbal;  ///< the part that turns; the turret's own object when unset
  float turnRate = 120.0f;                     ///< degrees per second the mount turns
  engine::Handle<Weapon> weapon;               ///< the own object's (or below) when unset
  engine::Handle<radar::Trackable> target;
  engine::Handle<radar::TargetSelector> targetSelector;  ///< its pick is the target; without one the turret picks
  const radar::Team* team = nullptr;                     ///< the side the turret fights for
  float acquisitionRange = 500.0f;
  bool leadTarget = true;
  float firingAngle = 0.0f;  ///< degrees between the mount's forward and the aim point

  TurretMode GetTurretMode() const { return turretMode; }
  void SetTurretMode(TurretMode mode);

  virtual void SetTarget(radar::Trackable* newTarget);
  virtual void UpdateTarget();
  virtual void TrackTarget();
  // Turns the mount toward a point (snapping with `lockToTarget`) and aims the weapon at it once
  // the mount is within the assist angle.
  void TrackPoint(const engine::Vector3& aim);
  virtual void TurretControlUpdate();

  void OnCreate() override;
  void OnFrame() override;

 protected:
  engine::Transform& Mount() const;
  // Turns the mount back to its rest pose.
  void ReturnToCenter();
  // The nearest hostile trackable in range, or nullptr.
  radar::Trackable* NearestFoe() const;
};

}  // namespace tarsk::kestrel

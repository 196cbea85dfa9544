#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/weapons/TurretMode.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

namespace radar {
class TargetSelector;
class Trackable;
}  // namespace radar

class GunWeapon;
class MissileWeapon;
class Turret;

// The vehicle's weapons: its guns (and where each should aim to lead the selected target), its
// missile launchers (whose lockers follow the selected target) and its turrets.
class Weapons : public engine::Component {
 public:
  std::vector<engine::Handle<GunWeapon>> gunWeapons;
  std::vector<engine::Handle<MissileWeapon>> missileWeapons;
  engine::Handle<radar::TargetSelector> weaponsTargetSelector;  ///< followed from creation on
  bool overrideTurretsMode = true;
  TurretMode turretsMode = TurretMode::Independent;
  engine::Handle<engine::SceneObject> turretTargetTransform;
  bool snapTurretsToTarget = false;
  std::vector<engine::Handle<Turret>> turrets;
  std::vector<engine::Vector3> leadTargetPositions;  ///< one per gun

  // What the vehicle's target selector picked; missile lockers follow it.
  void SetSelectedTarget(radar::Trackable* target);
  radar::Trackable* Target() const { return selectedTarget_.Get(); }
  float GunWeaponRange() const;
  // Empty without a selected target.
  const std::vector<engine::Vector3>* LeadTargetPositions() const;
  engine::Vector3 GetAverageLeadTargetPosition(const engine::Vector3& targetPosition,
                                               const engine::Vector3& targetVelocity) const;

  // What mounting and unmounting a module does: its gun, launcher and turret join or leave.
  void OnModuleMounted(engine::SceneObject& module);
  void OnModuleUnmounted(engine::SceneObject& module);

  void OnCreate() override;
  void OnFrame() override;

 private:
  void UpdateLeadPositions();

  engine::Handle<radar::Trackable> selectedTarget_;
};

}  // namespace tarsk::kestrel

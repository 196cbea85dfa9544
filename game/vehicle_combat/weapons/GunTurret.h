#pragma once
#include "game/vehicle_combat/weapons/Turret.h"

namespace tarsk::kestrel {

// A turret that fires in spells: acquiring (tracking for a random while), firing (for a random
// while), standby (2 s), and back to acquiring while it has a target.
class GunTurret : public Turret {
 public:
  enum class FiringStage { None = 0, Acquiring = 1, Firing = 2, Standby = 3 };

  float minFiringInterval = 0.5f;  ///< seconds of acquiring, drawn in this range
  float maxFiringInterval = 2.0f;
  float minFiringPeriod = 1.0f;  ///< seconds of firing, drawn in this range
  float maxFiringPeriod = 2.0f;
  bool noTargetReturnToCenter = true;
  double firingStateStartTime = 0.0;
  bool firing = false;
  float nextFiringStatePeriod = 0.0f;
  FiringStage firingStage = FiringStage::None;
  double nextStageTime = 0.0;
  double stageStartTime = 0.0;

  GunTurret() { aimAssistAngleThreshold = 3.0f; }

  virtual void StartFiring();
  virtual void StopFiring();
  void TurretControlUpdate() override;

 private:
  void EnterStage(FiringStage stage);
  void UpdateStages();
};

}  // namespace tarsk::kestrel

#pragma once
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/weapons/RaycastAim.h"

namespace engine {
class Image;
class Rigidbody;
class SceneObject;
}  // namespace engine

namespace tarsk::kestrel {

namespace radar {
class TargetSelector;
class Trackable;
}  // namespace radar

class HUDCursor;
class Weapon;
class Weapons;

// Decides where the vehicle's weapons point, after every frame's updates: at the lead point of
// the selected target when it is within the assist angle of the aim direction and in gun range
// (aim assist), else at whatever the aim ray hits. It can also select the trackable the aim
// passes over, and tints the player's reticle red over an enemy.
class AimController : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> aimOrigin;  ///< where aim rays start; own object when unset
  engine::Handle<engine::Image> ReticleImage1;
  engine::Handle<engine::Image> ReticleImage2;
  bool isplayer = false;
  engine::Vector3 aimOriginPosition{0.0f};
  engine::Vector3 aimDirection{0.0f, 0.0f, 1.0f};
  engine::Vector3 aimTarget{0.0f};
  bool aimAssist = true;
  std::vector<engine::Handle<Weapon>> aimers;  ///< the mounted weapons
  float aimAssistAngle = 3.3f;                 ///< degrees
  float defaultAimAssistRange = 1000.0f;       ///< used without a weapons registry
  float aimAssistRange = 0.0f;
  engine::Vector4 noAimAssistColor{1.0f};
  engine::Vector4 aimAssistColor{1.0f, 0.0f, 0.0f, 1.0f};
  engine::Vector4 cursorColor{1.0f};  ///< what the HUD cursor is tinted this frame
  bool raycastAim = true;
  engine::LayerMask raycastAimMask = engine::LayerMasks::kEverything;
  bool ignoreTriggerColliders = true;
  engine::Handle<engine::SceneObject> aimPositionMarker;
  bool cursorAimingEnabled = true;  ///< aim along the HUD cursor when there is one
  engine::Handle<HUDCursor> cursor;
  bool aimTargetSelectionEnabled = true;
  float targetSelectionAngle = 3.0f;  ///< degrees
  engine::Handle<Weapons> weapons;
  engine::Handle<engine::Rigidbody> m_Rigidbody;
  engine::Handle<radar::TargetSelector> targetSelector;  ///< the vehicle's; aim selection goes through it
  engine::Handle<radar::Trackable> selectedTarget;       ///< its pick (or the one set here without one)

  bool AimAssist() const { return aimAssist; }
  void SetAimAssist(bool enabled);
  bool RaycastAimEnabled() const { return raycastAim; }
  void SetRaycastAim(bool enabled);
  void SetSelectedTarget(radar::Trackable* target);

  void OnCreate() override;
  void OnLateFrame() override;

 private:
  bool TryAimAssist();
  void DoRaycastAim();
  void SelectAimedTarget();
  void AimAll(const engine::Vector3& point);
  void ClearAll();

  RaycastAim raycast_;
};

}  // namespace tarsk::kestrel

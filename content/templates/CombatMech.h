#pragma once

namespace engine {
class ObjectTemplates;
class SceneObject;
}  // namespace engine

namespace tarsk::camera_system {
class CameraView;
}  // namespace tarsk::camera_system

namespace tarsk::resource_system {
struct ResourceType;
}  // namespace tarsk::resource_system

namespace content {

// The battle mech as a template: legs that walk (the rigid-body walker, with a procedural gait
// and footfalls), a torso on a two-pivot gimbal that turns independently of them, two arm guns
// on the torso (a quick-firing gun on trigger 0, a shell cannon on trigger 1) and a jet-pack. It
// carries a chase and a cockpit viewpoint for the camera, is a vehicle that is destroyed when
// its hull is, and is seen by radar (its team is the scene's to set). Its origin is between
// its feet; it faces +Z. The gun heats up as it fires and stops for a while when it overheats;
// the cannon carries a magazine of shells and reloads it once it is spent.
class CombatMech {
 public:
  static constexpr const char* kTemplate = "CombatMech";
  static constexpr const char* kBullet = "CombatMechBullet";
  static constexpr const char* kShell = "CombatMechShell";
  static constexpr const char* kSpark = "CombatMechSpark";
  static constexpr float kHullHealth = 600.0f;
  static constexpr float kShieldHealth = 200.0f;
  static constexpr float kShieldRechargePerSecond = 25.0f;
  static constexpr float kGunHeatPerShot = 4.0f;
  static constexpr float kGunCoolingPerSecond = 18.0f;
  static constexpr float kGunOverheatSeconds = 2.5f;
  static constexpr float kCannonShells = 12.0f;
  static constexpr float kCannonReloadSeconds = 4.0f;

  /// The gun's heat and the cannon's shells, shared by every mech so HUDs can find them by type.
  static const tarsk::resource_system::ResourceType& HeatType();
  static const tarsk::resource_system::ResourceType& AmmoType();

  static void RegisterTemplates(engine::ObjectTemplates& templates);
  static void Build(engine::SceneObject& root);

  static const tarsk::camera_system::CameraView* ChaseView();
  static const tarsk::camera_system::CameraView* CockpitView();
};

}  // namespace content

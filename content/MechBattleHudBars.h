#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/resources/UIResourceDisplayItem.h"

namespace engine {
class Camera;
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

namespace tarsk::kestrel {
class Damageable;
class Vehicle;
namespace radar {
class HUDTargetBox;
}  // namespace radar
}  // namespace tarsk::kestrel

namespace tarsk::utilities::ui {
class UIFillBarController;
}  // namespace tarsk::utilities::ui

namespace content {

// The player mech's gauges on the battle screen: hull, torso shield, gun heat and cannon shells as bars with
// their figures, and a box in team colour over each enemy mech in view with its distance.
class MechBattleHudBars : public engine::Component {
 public:
  engine::Handle<tarsk::kestrel::Vehicle> playerVehicle;
  engine::Handle<engine::Camera> hudCamera;  ///< the main camera when unset
  engine::Handle<tarsk::utilities::ui::UIFillBarController> hullBar;
  engine::Handle<engine::Text> hullText;
  engine::Handle<tarsk::utilities::ui::UIFillBarController> shieldBar;
  engine::Handle<engine::Text> shieldText;
  tarsk::resource_system::UIResourceDisplayItem heat, ammo;
  std::vector<engine::Handle<tarsk::kestrel::radar::HUDTargetBox>> targetBoxes;

  static constexpr int kMaxTargetBoxes = 6;

  /// Builds the gauges and the target boxes on the given canvas.
  static MechBattleHudBars& Build(engine::SceneObject& canvas);

  void OnFrame() override;

 private:
  void Bind(tarsk::kestrel::Vehicle* vehicle);
  void UpdateTargets(const tarsk::kestrel::Vehicle* self);

  engine::Handle<tarsk::kestrel::Vehicle> bound_;
  engine::Handle<tarsk::kestrel::Damageable> shield_;
};

}  // namespace content

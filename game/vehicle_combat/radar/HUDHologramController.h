#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/radar/Hologram.h"

namespace engine {
class Transform;
}  // namespace engine

namespace tarsk::kestrel::radar {

// Shows a hologram under a parent seen by the HUD camera, sized to the HUD and turned to show
// the target's attitude relative to the line of sight, in a rim and outline colour.
class HUDHologramController : public engine::Component {
 public:
  engine::Transform* hologramParent = nullptr;
  engine::Transform* orientationReference = nullptr;  ///< the viewpoint (the own vehicle or camera)
  engine::Handle<engine::SceneObject> orientationTarget;
  engine::Handle<Hologram> hologram;
  bool updateOrientation = true;
  bool setHologramColor = true;
  engine::Vector4 defaultColor{1.0f};
  float hologramSize = 0.3f;
  float outlineSaturationCoefficient = 0.5f;
  float labelSaturationCoefficient = 0.5f;
  Event<const engine::Vector4&> onColorSet;  ///< for HUD pieces tinted to match

  /// Hides the old hologram and shows h (none: no hologram).
  void SetHologram(Hologram* h);
  void SetColor(const engine::Vector4& color);

  void OnLateFrame() override;
};

}  // namespace tarsk::kestrel::radar

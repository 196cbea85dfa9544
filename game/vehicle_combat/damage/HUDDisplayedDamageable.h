#pragma once
#include <string>
#include <vector>

#include "engine/core/Gradient.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/Event.h"
#include "game/vehicle_combat/damage/Damageable.h"

namespace engine {
class Image;
class SceneObject;
}  // namespace engine

namespace game {

// One part of the HUD's mech diagram (an arm, a leg): coloured by the health left in the part
// it shows, or in the destroyed colour once the part is gone.
class HUDDisplayedDamageable : public engine::Component {
 public:
  std::string damageableID;
  engine::Handle<tarsk::kestrel::Damageable> connectedDamageable;
  engine::Handle<engine::SceneObject> visualElements;
  std::vector<engine::Handle<engine::Image>> images;
  engine::Gradient healthColorGradient;
  engine::Vector4 destroyedColor{0.2f, 0.2f, 0.2f, 1.0f};
  tarsk::Event<> onDamaged;

  void Connect(tarsk::kestrel::Damageable* damageable);
  void Disconnect() { Connect(nullptr); }

  void OnFrame() override;

 private:
  tarsk::kestrel::Damageable::HealthEvent::Token token_ = 0;
};

}  // namespace game

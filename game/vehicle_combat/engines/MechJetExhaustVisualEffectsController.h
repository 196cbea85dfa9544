#pragma once
#include "engine/scene/Handle.h"
#include "game/vehicle_combat/engines/JetExhaustVisualEffectsController.h"

namespace tarsk::kestrel {
class RigidbodyCharacterController;
}  // namespace tarsk::kestrel

// The mech's jet-pack exhaust: full while the legs jet-pack, out otherwise; it never boosts.
class MechJetExhaustVisualEffectsController : public tarsk::kestrel::JetExhaustVisualEffectsController {
 public:
  engine::Handle<tarsk::kestrel::RigidbodyCharacterController> characterController;

 protected:
  void UpdateAmounts() override;
};

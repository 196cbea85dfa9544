/*
 * Feeds the base class an on-or-off cruising amount, which its frame update eases into a gradual
 * flame.
 */
#include "game/vehicle_combat/engines/MechJetExhaustVisualEffectsController.h"

#include "game/vehicle_combat/engines/RigidbodyCharacterController.h"

void MechJetExhaustVisualEffectsController::UpdateAmounts() {
  const tarsk::kestrel::RigidbodyCharacterController* legs = characterController.Get();
  // Unset legs count as not jet-packing.
  cruisingAmount = legs != nullptr && legs->Jetpacking() ? 1.0f : 0.0f;
  boostAmount = 0.0f;
}

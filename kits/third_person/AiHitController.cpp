/*
 * Tallies hits while switched on and flinches; a hit without a sender leaves the earlier target in
 * place.
 */
#include "kits/third_person/AiHitController.h"

#include "kits/third_person/HitFlinch.h"

namespace kits {

void AiHitController::TakeDamage(const DamageRecord& damage) {
  if (!IsActiveAndEnabled()) return;
  damageTaken += damage.damageValue;
  if (damage.sender) target = damage.sender;
  HitFlinch::Play(Owner(), damage, flinchSeconds);
}

}  // namespace kits

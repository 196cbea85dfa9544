/*
 * Takes a hit only while switched on: the damage is added first, the flinch comes last.
 */
#include "kits/third_person/AiShooterController.h"

#include "kits/third_person/HitFlinch.h"

namespace kits {

void AiShooterController::TakeDamage(const DamageRecord& damage) {
  if (!IsActiveAndEnabled()) return;
  damageTaken += damage.damageValue;
  if (damage.sender) target = damage.sender;
  HitFlinch::Play(Owner(), damage, flinchSeconds);
}

}  // namespace kits

#include "kits/third_person/CharacterHealth.h"

#include <cmath>

#include "engine/core/MathUtil.h"

namespace kits {

void CharacterHealth::ChangeHealth(float delta) {
  const float before = currentHealth;
  SetCurrentHealth(currentHealth + delta);
  if (currentHealth < before) onDamaged_.Invoke();
}

void CharacterHealth::SetCurrentHealth(float health) {
  // A NaN from a broken damage value reads as no health left rather than poisoning the bar.
  currentHealth = std::isnan(health) ? 0.0f : engine::Clamp(health, 0.0f, maxHealth);
}

}  // namespace kits

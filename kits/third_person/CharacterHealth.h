#pragma once
#include "engine/messaging/Event.h"
#include "engine/scene/Component.h"

namespace kits {

// The health of a character or vehicle the kit drives, what its health bar shows. It never
// goes below 0 or above the maximum. A loss through ChangeHealth raises the damage event;
// setting the value from code (to mirror another body's health) raises nothing.
class CharacterHealth : public engine::Component {
 public:
  float maxHealth = 100.0f;
  float currentHealth = 100.0f;

  float CurrentHealth() const { return currentHealth; }
  float MaxHealth() const { return maxHealth; }
  // Adds delta (negative for damage), capped at the maximum and at 0.
  void ChangeHealth(float delta);
  void SetCurrentHealth(float health);
  bool IsDead() const { return currentHealth <= 0.0f; }

  // Raised after a loss through ChangeHealth.
  engine::Event<>& OnDamaged() { return onDamaged_; }

 private:
  engine::Event<> onDamaged_;
};

}  // namespace kits

/*
 * Follows one damageable at a time: Connect moves the damage subscription and passes hits on as a
 * plain event, while OnFrame reads the health afresh for the colour.
 */
#include "game/vehicle_combat/damage/HUDDisplayedDamageable.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"

namespace game {

void HUDDisplayedDamageable::Connect(tarsk::kestrel::Damageable* damageable) {
  // The token is valid only for the old damageable's event, so this must precede the new
  // assignment.
  if (tarsk::kestrel::Damageable* old = connectedDamageable.Get()) old->onDamaged.Unsubscribe(token_);
  token_ = 0;
  connectedDamageable = damageable;
  if (damageable == nullptr) return;
  token_ = damageable->onDamaged.Subscribe(
      [this](float, engine::Vector3, const tarsk::kestrel::HealthModifierType*, engine::Transform*) {
        onDamaged.Invoke();
      },
      this);
}

void HUDDisplayedDamageable::OnFrame() {
  const tarsk::kestrel::Damageable* d = connectedDamageable.Get();
  engine::SceneObject* visuals = visualElements.Get();
  if (d == nullptr) {
    if (visuals != nullptr) visuals->SetActive(false);
    return;
  }
  if (visuals != nullptr) visuals->SetActive(true);
  const float capacity = d->HealthCapacity();
  // Measured against the capacity, unlike CurrentHealthFraction: 50 of 200 reads the gradient at
  // 0.25, and a capacity of 0 reads it at 0.
  const engine::Vector4 colour =
      d->Destroyed() ? destroyedColor : healthColorGradient.Evaluate(capacity != 0.0f ? d->CurrentHealth() / capacity : 0.0f);
  for (const auto& h : images) {
    if (engine::Image* image = h.Get()) image->SetColour(colour);
  }
}

}  // namespace game

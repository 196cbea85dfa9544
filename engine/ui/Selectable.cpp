#include "engine/ui/Selectable.h"

#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

// Controls of every kind are found together: clicks by name, the bot.
Selectable::Selectable() { AlsoRegisterAs<Selectable>(); }

void Selectable::SetInteractable(bool interactable) {
  interactable_ = interactable;
  if (!interactable_) pressCount_ = 0;
}

Vector4 Selectable::CurrentTint() const {
  if (!interactable_) return disabledTint_;
  return pressCount_ > 0 ? pressedTint_ : normalTint_;
}

void Selectable::SetTints(const Vector4& normal, const Vector4& pressed, const Vector4& disabled) {
  normalTint_ = normal;
  pressedTint_ = pressed;
  disabledTint_ = disabled;
}

void Selectable::OnDeactivate() { pressCount_ = 0; }

}  // namespace engine

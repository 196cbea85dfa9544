#include "engine/ui/Image.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"

namespace engine {

void Image::SetFillAmount(float amount) {
  if (!(amount > 0.0f)) {
    fillAmount_ = 0.0f;  // also catches NaN
  } else {
    fillAmount_ = amount > 1.0f ? 1.0f : amount;
  }
}

void Image::Paint(const Placement& where, UiDrawList& out) const {
  UiDrawList::Quad q;
  q.rect = where.rect;
  q.colour = colour_;
  q.sprite = sprite_;
  // A button or other control on the same object tints its image (pressed, disabled).
  if (const Selectable* s = Owner().GetComponent<Selectable>()) q.colour *= s->CurrentTint();
  if (q.colour.a <= 0.0f) return;
  if (type_ == Type::Filled) {
    // Linear fills are drawn as a shorter rectangle; radial fills go to the renderer as a
    // fraction (it draws them as a horizontal fill).
    const Vector2 size = q.rect.max - q.rect.min;
    switch (fillMethod_) {
      case FillMethod::Horizontal:
        if (fillOrigin_ == 1) {
          q.rect.min.x = q.rect.max.x - size.x * fillAmount_;
        } else {
          q.rect.max.x = q.rect.min.x + size.x * fillAmount_;
        }
        break;
      case FillMethod::Vertical:  // screen y grows downwards; origin 0 is the bottom
        if (fillOrigin_ == 1) {
          q.rect.max.y = q.rect.min.y + size.y * fillAmount_;
        } else {
          q.rect.min.y = q.rect.max.y - size.y * fillAmount_;
        }
        break;
      default:
        q.fill = fillAmount_;
        break;
    }
    if (fillAmount_ <= 0.0f) return;
  }
  out.AddQuad(std::move(q));
}

}  // namespace engine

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
    // The quad keeps the whole rectangle; the renderer cuts out the filled part (UiFillShape).
    if (fillAmount_ <= 0.0f) return;
    q.fill = fillAmount_;
    q.fillMethod = fillMethod_;
    q.fillOrigin = fillOrigin_;
    q.fillClockwise = fillClockwise_;
  }
  out.AddQuad(std::move(q));
}

}  // namespace engine

#include "engine/ui/Text.h"

namespace engine {

Text::Text() { raycastTarget_ = false; }

Text::Text(std::string text, float size) : Text() {
  text_ = std::move(text);
  size_ = size;
}

void Text::Paint(const Placement& where, UiDrawList& out) const {
  if (text_.empty() || colour_.a <= 0.0f) return;
  UiDrawList::Text t;
  t.rect = where.rect;
  t.text = text_;
  t.size = size_ * where.pixelScale;
  t.colour = colour_;
  t.align = align_;
  out.AddText(std::move(t));
}

}  // namespace engine

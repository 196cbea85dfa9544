/*
 * Paints a string at its own size, or smaller when the box is too tight. Paint asks FittedSize for
 * the size in pixels and hands the result to the draw list; empty or fully transparent text adds
 * nothing.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/UiFont.h"

namespace engine {

Text::Text() { raycastTarget_ = false; }

Text::Text(std::string text, float size) : Text() {
  text_ = std::move(text);
  size_ = size;
}

float Text::FittedSize(const UiDrawList::Rect& box, float pixelScale) const {
  const float size = size_ * pixelScale;
  // Measured with the font the window draws, so what fits headless fits on the screen.
  const float widest = UiFont::Shared().Width(text_, 1.0f);
  if (!(widest > 0.0f)) return size;
  const std::size_t lines = 1 + static_cast<std::size_t>(std::count(text_.begin(), text_.end(), '\n'));
  const float width = box.max.x - box.min.x;
  const float height = box.max.y - box.min.y;
  const float byWidth = width / widest;
  const float byHeight = height / static_cast<float>(lines);
  return std::max(0.0f, std::min({size, byWidth, byHeight}));
}

void Text::Paint(const Placement& where, UiDrawList& out) const {
  if (text_.empty() || colour_.a <= 0.0f) return;
  UiDrawList::Text t;
  t.rect = where.rect;
  t.text = text_;
  t.size = FittedSize(where.rect, where.pixelScale);
  t.colour = colour_;
  t.align = align_;
  t.outline = outline_;
  out.AddText(std::move(t));
}

}  // namespace engine

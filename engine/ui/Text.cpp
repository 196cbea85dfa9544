#include "engine/ui/Text.h"

#include <algorithm>

namespace engine {

Text::Text() { raycastTarget_ = false; }

Text::Text(std::string text, float size) : Text() {
  text_ = std::move(text);
  size_ = size;
}

float Text::FittedSize(const UiDrawList::Rect& box, float pixelScale) const {
  const float size = size_ * pixelScale;
  // Glyphs are counted, not bytes: UTF-8 continuation bytes take no room of their own.
  std::size_t longest = 0, current = 0, lines = 1;
  for (const char c : text_) {
    if (c == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++current);
  }
  if (longest == 0) return size;
  const float width = box.max.x - box.min.x;
  const float height = box.max.y - box.min.y;
  const float byWidth = width / (static_cast<float>(longest) * UiDrawList::kGlyphAdvance);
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

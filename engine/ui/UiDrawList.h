#pragma once
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// What the UI looks like this frame, in screen pixels (origin top-left), back to front. The
// UI layer fills it; the window renderer draws it; headless nobody does.
struct UiDrawList {
  enum class Align { Left, Center, Right };
  // How a partly filled quad fills; the origins are Image's (see Image.h).
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  struct Rect {
    Vector2 min, max;
    bool operator==(const Rect&) const = default;
  };
  struct Quad {  // a filled rectangle, optionally only a filled fraction of it (UiFillShape)
    Rect rect;  // the whole rectangle, also when only part of it is filled
    Vector4 colour;  // RGBA 0..1
    std::string sprite;  // name of a sprite; empty = plain colour
    float fill = 1.0f;   // 0..1, the filled fraction
    float cornerRadius = 0.0f;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;  // radial fills only
    bool operator==(const Quad&) const = default;
  };
  struct Text {
    Rect rect;
    std::string text;  // UTF-8
    float size = 16.0f;  // pixel height
    Vector4 colour{1.0f};
    Align align = Align::Left;
    Vector4 outline{0.0f};  // drawn round the glyphs when its alpha is above 0
    bool operator==(const Text&) const = default;
  };
  // The built-in pixel font (the stand-in when the TrueType file cannot be read, see UiFont)
  // is monospaced: each glyph advances this fraction of the text size.
  static constexpr float kGlyphAdvance = 7.0f / 13.0f;
  struct Item {
    enum class Kind { Quad, Text } kind;
    Quad quad;
    Text text;
    bool operator==(const Item&) const = default;
  };
  std::vector<Item> items;

  // Every item the same, field by field: the overlay draws an unchanged list from what it
  // uploaded before.
  bool operator==(const UiDrawList&) const = default;

  void Clear() { items.clear(); }
  void AddQuad(Quad q) { items.push_back(Item{Item::Kind::Quad, std::move(q), {}}); }
  void AddText(Text t) { items.push_back(Item{Item::Kind::Text, {}, std::move(t)}); }
};

}  // namespace engine

#pragma once
#include <string_view>
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace engine {

// The icons the UI draws from shapes instead of pictures, named as an Image's sprite: a gold
// coin with its rim and a star struck in it ("coin"), and a cut gem with lit and shaded
// facets ("gem"). Each is the largest square centred in the image's rectangle, as convex
// pieces back to front, clockwise on screen, in their own colours (the image's colour tints
// them). Pure, so the shapes are testable without GL.
struct UiIconShape {
  static constexpr std::string_view kCoin = "coin";
  static constexpr std::string_view kGem = "gem";

  struct Piece {
    std::vector<Vector2> polygon;
    Vector4 colour;
  };
  std::vector<Piece> pieces;

  bool IsEmpty() const { return pieces.empty(); }

  // Empty for a sprite name that is not an icon.
  static UiIconShape Of(std::string_view sprite, const UiDrawList::Rect& rect);
};

}  // namespace engine

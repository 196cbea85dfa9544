#pragma once
#include <optional>
#include <vector>

#include "engine/ui/UiDrawList.h"

namespace engine {

// The filled part of a quad, in its screen pixels (origin top-left). A linear fill, and any
// fill at 1, is a rectangle (drawn with the quad's corner radius). A partial radial fill is
// the part of the rounded rectangle inside the sweep, as convex polygons, clockwise on screen:
// one for a sweep up to half a turn, two (split at half a turn) past it. Origins and the
// sweep's direction are Image's (see Image.h). Pure, so the geometry is testable without GL.
struct UiFillShape {
  using Polygon = std::vector<Vector2>;

  std::optional<UiDrawList::Rect> rect;
  std::vector<Polygon> polygons;

  bool IsEmpty() const { return !rect && polygons.empty(); }

  static UiFillShape Of(const UiDrawList::Quad& quad);
  // `amount` outside 0..1 is clamped (not a number reads as 0).
  static UiFillShape Of(const UiDrawList::Rect& rect, UiDrawList::FillMethod method, int origin, bool clockwise,
                        float amount, float cornerRadius = 0.0f);
};

}  // namespace engine

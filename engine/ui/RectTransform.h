#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// Where a UI element sits inside its parent's rectangle. Canvas units, origin bottom-left,
// +X right, +Y up. Anchors and pivot are fractions of the parent (0..1). The anchored position
// is the object's local position (x, y), so position tweens move UI elements too, and the
// object's local scale scales the element and its children about the pivot.
class RectTransform : public Component {
 public:
  struct Rect {
    Vector2 min{0.0f}, max{0.0f};
    Vector2 Size() const { return max - min; }
    Vector2 Center() const { return (min + max) * 0.5f; }
    bool Contains(const Vector2& p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
  };

  const Vector2& AnchorMin() const { return anchorMin_; }
  const Vector2& AnchorMax() const { return anchorMax_; }
  void SetAnchors(const Vector2& min, const Vector2& max) {
    anchorMin_ = min;
    anchorMax_ = max;
  }
  const Vector2& Pivot() const { return pivot_; }
  void SetPivot(const Vector2& pivot) { pivot_ = pivot; }
  // Size beyond the anchors' span (the full size when both anchors coincide).
  const Vector2& SizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(const Vector2& size) { sizeDelta_ = size; }
  Vector2 AnchoredPosition() const;
  void SetAnchoredPosition(const Vector2& position);

  // Edges relative to the anchors; setting them keeps the other values consistent.
  Vector2 OffsetMin() const;
  Vector2 OffsetMax() const;
  void SetOffsets(const Vector2& offsetMin, const Vector2& offsetMax);
  // Fills the parent, inset by `inset` on every side.
  void Stretch(float inset = 0.0f);

  // The element's rectangle inside a parent rectangle of the same space, before scaling.
  Rect RectIn(const Rect& parent) const;

 private:
  Vector2 anchorMin_{0.5f};
  Vector2 anchorMax_{0.5f};
  Vector2 pivot_{0.5f};
  Vector2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine

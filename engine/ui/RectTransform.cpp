/*
 * Converts between a rectangle's edges and its anchors, pivot, size delta and local position. The
 * local x and y are the only store of the anchored position, so its setter writes through the
 * scene transform and keeps z. Offsets are computed on demand from these values.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/Transform.h"

namespace engine {

Vector2 RectTransform::AnchoredPosition() const {
  const Vector3& p = GetTransform().LocalPosition();
  return Vector2(p.x, p.y);
}

void RectTransform::SetAnchoredPosition(const Vector2& position) {
  const Vector3& p = GetTransform().LocalPosition();
  GetTransform().SetLocalPosition(Vector3(position.x, position.y, p.z));
}

Vector2 RectTransform::OffsetMin() const { return AnchoredPosition() - sizeDelta_ * pivot_; }
Vector2 RectTransform::OffsetMax() const { return AnchoredPosition() + sizeDelta_ * (Vector2(1.0f) - pivot_); }

void RectTransform::SetOffsets(const Vector2& offsetMin, const Vector2& offsetMax) {
  sizeDelta_ = offsetMax - offsetMin;
  // Needs the new size from the line above, since the pivot's place depends on it.
  SetAnchoredPosition(offsetMin + sizeDelta_ * pivot_);
}

void RectTransform::Stretch(float inset) {
  anchorMin_ = Vector2(0.0f);
  anchorMax_ = Vector2(1.0f);
  SetOffsets(Vector2(inset), Vector2(-inset));
}

RectTransform::Rect RectTransform::RectIn(const Rect& parent) const {
  const Vector2 parentSize = parent.Size();
  const Vector2 anchorLow = parent.min + anchorMin_ * parentSize;
  const Vector2 anchorHigh = parent.min + anchorMax_ * parentSize;
  const Vector2 size = (anchorHigh - anchorLow) + sizeDelta_;
  // Parent x 0..200, both anchors and pivot 0.5, size 100, position 10: pivotAt is 110, so the
  // result is 60..160.
  const Vector2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot_ + AnchoredPosition();
  Rect r;
  r.min = pivotAt - size * pivot_;
  r.max = r.min + size;
  return r;
}

}  // namespace engine

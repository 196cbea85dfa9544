#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

class Canvas;

// Base of everything the UI layer draws or hit-tests (texts, images, buttons, sliders, ...).
// Its rectangle is its object's RectTransform (or the parent's rectangle when it has none).
class UiElement : public Component {
 public:
  // Rectangle in screen pixels (origin top-left) and the pixels per canvas unit, as laid out
  // for this frame's paint.
  struct Placement {
    UiDrawList::Rect rect;
    float pixelScale = 1.0f;
  };

  // Whether the pointer can hit this element (and so be blocked by it).
  bool IsRaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool target) { raycastTarget_ = target; }

  // Active and enabled, under a canvas that is shown.
  bool IsVisible() const;
  // The nearest canvas above (or on) this object; nullptr when the element is not under one.
  Canvas* GetCanvas() const;

  // Adds this element's drawing, back to front. Called in the present phase.
  virtual void Paint(const Placement& /*where*/, UiDrawList& /*out*/) const {}

 protected:
  bool raycastTarget_ = true;
};

}  // namespace engine

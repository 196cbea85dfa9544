#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// The root of a piece of UI. Everything below it with a RectTransform is laid out inside the
// canvas rectangle; disabling the canvas hides its whole subtree without deactivating it.
class Canvas : public Component {
 public:
  enum class RenderMode { ScreenSpace, WorldSpace };

  Canvas();

  RenderMode Mode() const { return mode_; }
  void SetMode(RenderMode mode) { mode_ = mode; }
  bool IsWorldSpace() const { return mode_ == RenderMode::WorldSpace; }

  // Higher sort orders are drawn later (on top) and hit first.
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  // Layout size in canvas units. Zero (the default) lays out in screen pixels; otherwise the
  // canvas is scaled to the screen, blending width and height fit by `match` (0 width, 1 height).
  const Vector2& ReferenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(const Vector2& size, float match = 0.5f);

  // Pixels per canvas unit for a screen of this size.
  float ScaleFactor(int screenWidth, int screenHeight) const;
  // The canvas rectangle in canvas units for a screen of this size.
  Vector2 Size(int screenWidth, int screenHeight) const;

  // True when this canvas and every canvas above it is enabled and the object is active.
  bool IsShown() const;

 private:
  RenderMode mode_ = RenderMode::ScreenSpace;
  int sortOrder_ = 0;
  Vector2 referenceResolution_{0.0f};
  float match_ = 0.5f;
};

}  // namespace engine

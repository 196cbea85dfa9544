#pragma once
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace engine {

// The root of a piece of UI. Everything below it with a RectTransform is laid out inside the
// canvas rectangle; disabling the canvas hides its whole subtree without deactivating it.
// A screen-space canvas covers the screen. A world-space canvas is a card in the world: its
// rectangle is its own RectTransform's size and pivot (100 x 100 units about the centre
// without one), the pivot at the object's position, one canvas unit as long as the object's
// world scale. The main camera sees it as a flat card facing the screen, sized by the depth
// of its pivot, drawn under the screen-space canvases; the pointer does not reach it.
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
  // Scales so that a layout of at least this size fits the screen: with the shorter side on
  // screens at least as wide as the layout, and down to the width on narrower (portrait)
  // ones. Elements anchored to the edges then follow the extra room.
  void SetScaleToFit(const Vector2& size);
  bool ScalesToFit() const { return fit_; }

  // Pixels at the top of the screen the canvas leaves free (a banner strip); the layout fits
  // the rest.
  float TopInset() const { return topInset_; }
  void SetTopInset(float pixels) { topInset_ = pixels > 0.0f ? pixels : 0.0f; }

  // Pixels per canvas unit for a screen of this size.
  float ScaleFactor(int screenWidth, int screenHeight) const;
  // The canvas rectangle in canvas units for a screen of this size.
  Vector2 Size(int screenWidth, int screenHeight) const;

  // A world-space canvas's rectangle in canvas units, and its pivot as a fraction of it.
  Vector2 WorldSize() const;
  Vector2 WorldPivot() const;

  // True when this canvas and every canvas above it is enabled and the object is active.
  bool IsShown() const;

 private:
  RenderMode mode_ = RenderMode::ScreenSpace;
  int sortOrder_ = 0;
  Vector2 referenceResolution_{0.0f};
  float match_ = 0.5f;
  bool fit_ = false;
  float topInset_ = 0.0f;
};

}  // namespace engine

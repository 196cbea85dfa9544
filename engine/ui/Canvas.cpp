/*
 * Works out how many pixels one canvas unit takes and how large the canvas rectangle is, and
 * whether the canvas shows at all. Screen sizing starts from the reference resolution and the
 * height left under the top inset; Size divides by ScaleFactor, so the two agree. World-space
 * cards take size and pivot from their RectTransform instead.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Canvas::Canvas() = default;

void Canvas::SetReferenceResolution(const Vector2& size, float match) {
  referenceResolution_ = size;
  match_ = match < 0.0f ? 0.0f : (match > 1.0f ? 1.0f : match);
  fit_ = false;
}

void Canvas::SetScaleToFit(const Vector2& size) {
  referenceResolution_ = size;
  fit_ = true;
}

namespace {
// The screen height left to the layout below the top inset (never less than a pixel).
float LayoutHeight(int screenHeight, float topInset) {
  const float h = static_cast<float>(screenHeight) - topInset;
  return h > 1.0f ? h : 1.0f;
}
}  // namespace

float Canvas::ScaleFactor(int screenWidth, int screenHeight) const {
  // A scale of 1 makes Size return plain pixels, which is how a zero reference resolution works.
  if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) return 1.0f;
  if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
  const float w = static_cast<float>(screenWidth) / referenceResolution_.x;
  const float h = LayoutHeight(screenHeight, topInset_) / referenceResolution_.y;
  if (fit_) return std::min(w, h);
  // Blend in log space so that width-fit and height-fit weigh evenly at 0.5.
  const float logW = std::log2(w);
  // With w = 2, h = 0.5 and match 0.5 the logs are 1 and -1, which blend to 0 and give scale 1; a
  // plain average would give 1.25.
  const float logH = std::log2(h);
  return std::exp2(logW + (logH - logW) * match_);
}

Vector2 Canvas::Size(int screenWidth, int screenHeight) const {
  const float s = ScaleFactor(screenWidth, screenHeight);
  return Vector2(static_cast<float>(screenWidth), LayoutHeight(screenHeight, topInset_)) / s;
}

Vector2 Canvas::WorldSize() const {
  const RectTransform* rt = Owner().GetComponent<RectTransform>();
  return rt != nullptr ? rt->SizeDelta() : Vector2(100.0f);
}

Vector2 Canvas::WorldPivot() const {
  const RectTransform* rt = Owner().GetComponent<RectTransform>();
  return rt != nullptr ? rt->Pivot() : Vector2(0.5f);
}

bool Canvas::IsShown() const {
  if (!IsActiveAndEnabled()) return false;
  for (const Transform* t = Owner().GetTransform().Parent(); t != nullptr; t = t->Parent()) {
    // Canvases above count only by their own enabled flag, since IsActiveAndEnabled was asked of
    // this one alone.
    if (const Canvas* c = t->Owner().GetComponent<Canvas>(); c != nullptr && !c->IsEnabled()) return false;
  }
  return true;
}

}  // namespace engine

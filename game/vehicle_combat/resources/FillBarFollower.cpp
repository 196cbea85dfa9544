/*
 * Each frame, reads the fill image's amount, origin and method and moves the marker to the edge of
 * the fill along that axis.
 */
#include "game/vehicle_combat/resources/FillBarFollower.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tarsk::kestrel {

void FillBarFollower::OnFrame() {
  const engine::Image* bar = fillBar.Get();
  engine::RectTransform* marker = follower.Get();
  if (bar == nullptr || marker == nullptr) return;
  const engine::RectTransform* rect = bar->Owner().GetComponent<engine::RectTransform>();
  if (rect == nullptr) return;
  const engine::Vector2 p = rect->AnchoredPosition();
  const float w = rect->SizeDelta().x;
  const float h = rect->SizeDelta().y;
  const float f = bar->FillAmount();
  const bool fromStart = bar->FillOrigin() == 0;  // left for horizontal, bottom for vertical
  switch (bar->GetFillMethod()) {
    case engine::Image::FillMethod::Horizontal:
      // The offsets count from the middle of the bar, so p has to be its centre. With w = 200 and
      // f = 0.25 the marker sits at -50 for a left origin and +50 for a right one.
      marker->SetAnchoredPosition(p + engine::Vector2(fromStart ? -w / 2 + f * w : w / 2 - f * w, 0.0f));
      break;
    case engine::Image::FillMethod::Vertical:
      marker->SetAnchoredPosition(p + engine::Vector2(0.0f, fromStart ? -h / 2 + f * h : h / 2 - f * h));
      break;
    default:
      break;  // radial fills have no edge to follow
  }
}

}  // namespace tarsk::kestrel

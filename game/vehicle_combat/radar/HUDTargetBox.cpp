/*
 * Moves a box over the target late in each frame by projecting the centre of its bounds through
 * the HUD camera onto the canvas. When something needed is unset, the target is inactive or the
 * point is not in front of the camera, the box is hidden and the rest is skipped. Otherwise the
 * shared lookup supplies the distance text, and lockers on this target are reported to the lock
 * marks.
 */
#include "game/vehicle_combat/radar/HUDTargetBox.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/vehicle_combat/radar/HUDDistanceLookup.h"
#include "game/vehicle_combat/radar/TargetLocker.h"

namespace tarsk::kestrel::radar {

void HUDTargetBox::SetShown(bool shown) {
  visible_ = shown;
  if (engine::RectTransform* box = boxRectTransform.Get(); box != nullptr && box->Owner().IsActiveSelf() != shown) {
    box->Owner().SetActive(shown);
  }
}

void HUDTargetBox::OnLateFrame() {
  const Trackable* t = target.Get();
  const engine::Camera* camera = hudCamera.Get();
  engine::RectTransform* box = boxRectTransform.Get();
  if (t == nullptr || camera == nullptr || box == nullptr || !t->Owner().IsActiveInHierarchy()) {
    SetShown(false);
    return;
  }
  const engine::Vector3 centre = t->WorldBoundsCenter();
  const engine::Vector3 v = camera->WorldToViewportPoint(centre);
  // Written as a negated test so that a not-a-number depth hides the box as well.
  if (!(v.z > 0.0f)) {
    SetShown(false);
    return;
  }
  SetShown(true);
  const engine::RectTransform* canvas = canvasRectTransform.Get();
  const engine::Vector2 size = canvas != nullptr ? canvas->SizeDelta() : engine::Vector2(0.0f);
  // Viewport 0.5 is the canvas centre: 0.25 on a canvas 1920 wide gives -480.
  box->SetAnchoredPosition(engine::Vector2((v.x - 0.5f) * size.x, (v.y - 0.5f) * size.y));
  if (engine::Text* text = distanceText.Get()) {
    if (const HUDDistanceLookup* lookup = HUDDistanceLookup::Instance()) {
      const engine::Vector3 from =
          distanceReference != nullptr ? distanceReference->Position() : camera->GetTransform().Position();
      const std::string& label = lookup->Lookup(glm::length(centre - from));
      // One label covers a whole step of distance, so the text is left alone until the label
      // changes.
      if (label != text->GetText()) text->SetText(label);
    }
  }
  if (HUDTargetBox_LocksController* marks = locks.Get()) {
    for (const auto& h : lockers) {
      // A locker on this target that has no lock still takes up a mark box, which AddLock keeps
      // hidden.
      if (const TargetLocker* l = h.Get(); l != nullptr && l->Target() == t) marks->AddLock(*l);
    }
  }
}

}  // namespace tarsk::kestrel::radar

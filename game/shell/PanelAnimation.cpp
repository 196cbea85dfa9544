/*
 * Pops a panel in, scaling from 0.8 to full size over 0.25 seconds.
 */
#include "game/shell/PanelAnimation.h"

#include "engine/scene/SceneObject.h"
#include "kits/tween/Tweener.h"

namespace game {

void PanelAnimation::ShowIn(engine::SceneObject& panel) {
  panel.SetActive(true);
  // Stops an earlier tween from fighting the reset scale.
  kits::Tweener::Kill(panel);
  panel.GetTransform().SetLocalScale(engine::Vector3(0.8f));
  kits::Tweener::Scale(panel, 1.0f, 0.25f).SetEase(kits::Ease::OutBack).SetUnscaled().SetTarget(&panel);
}

}  // namespace game

/*
 * Projects the robot's target into the camera's view each frame, moves the aim mark there and
 * switches it on or off. The robot is fetched anew from the session each time, so a change of
 * robot is followed at once, and a missing session, robot or camera hides the mark.
 */
#include "game/combat/GunCrosshair.h"

#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/combat/ArmGun.h"
#include "game/combat/PlayerRobot.h"
#include "game/session/MainManager.h"

namespace game {

namespace {
bool Marked(const engine::Handle<ArmGun>& gun) {
  const ArmGun* g = gun.Get();
  const kits::Launcher* l = g != nullptr ? g->launcher.Get() : nullptr;
  return l != nullptr && l->crosshair;
}
}  // namespace

void GunCrosshair::OnFrame() {
  engine::SceneObject* shown = mark.Get();
  if (shown == nullptr) return;
  const MainManager* main = MainManager::instance.Get();
  engine::SceneObject* robot = main != nullptr ? main->CurrentRobot() : nullptr;
  const PlayerRobot* aim = robot != nullptr && robot->IsActiveInHierarchy() ? robot->GetComponent<PlayerRobot>() : nullptr;
  const engine::Camera* camera = view.Get();
  bool wanted = aim != nullptr && camera != nullptr && (Marked(aim->LeftGun) || Marked(aim->RightGun));
  if (wanted) {
    const engine::Vector3 at = camera->WorldToViewportPoint(aim->target);
    // A point behind the camera can still project into the 0 to 1 square, so its depth must be
    // positive as well.
    wanted = at.z > 0.0f && at.x >= 0.0f && at.x <= 1.0f && at.y >= 0.0f && at.y <= 1.0f;
    if (wanted) {
      if (auto* rect = shown->GetComponent<engine::RectTransform>()) {
        rect->SetAnchors({at.x, at.y}, {at.x, at.y});
        rect->SetAnchoredPosition({0.0f, 0.0f});
      }
    }
  }
  if (shown->IsActiveSelf() != wanted) shown->SetActive(wanted);
}

}  // namespace game

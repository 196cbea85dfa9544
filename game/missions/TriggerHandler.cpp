/*
 * Sorts what enters by tag: an airplane leads to the jump or the dive button, the player to the
 * opening of the chute. The sky dive itself is run by the two controllers called here.
 */
#include "game/missions/TriggerHandler.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "game/activities/ParachuteController.h"
#include "game/activities/SkyDiveManager.h"
#include "game/shell/MainMenuManager.h"

namespace game {

void TriggerHandler::OnTriggerEnter(engine::Collider& other) {
  SkyDiveManager* sky = SkyDiveManager::instance.Get();
  if (other.Owner().CompareTag("Airplane")) {
    const int mode = MainMenuManager::modeIndex;
    // In mode 0 the jump starts at level 3: LevelNum 2 gives false, 3 gives true. Modes 1 and 5
    // jump at any level.
    const bool jumpsByItself = (mode == 0 && MainMenuManager::LevelNum > 2) || mode == 5 || mode == 1;
    if (autoJumpFromPlane && jumpsByItself && sky != nullptr) {
      sky->PerformPlaneJump();
      if (ParachuteController* chute = ParachuteController::instance.Get()) chute->OnDiveBtnClick();
      // Deactivated once used, so the volume does not set off a second jump.
      Owner().SetActive(false);
    }
    if (enableJumpButton && sky != nullptr) sky->EnableDiveBtn();
  } else if (openParachute && other.Owner().CompareTag("Player")) {
    ParachuteController* chute = ParachuteController::instance.Get();
    // Only a falling robot opens its chute here; the volume stays for it until then.
    if (chute != nullptr && chute->Dived()) {
      chute->Open();
      Owner().SetActive(false);
    }
  }
}

}  // namespace game

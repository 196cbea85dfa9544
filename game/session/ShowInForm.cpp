/*
 * Matches the target's active flag to the session's state, hiding it when no session exists and
 * calling SetActive only on a change.
 */
#include "game/session/ShowInForm.h"

#include "game/session/MainManager.h"

namespace game {

void ShowInForm::Apply() {
  engine::SceneObject* shown = target.Get();
  if (shown == nullptr) return;
  const MainManager* main = MainManager::instance.Get();
  const bool wanted = main != nullptr && main->currentState == form;
  if (shown->IsActiveSelf() != wanted) shown->SetActive(wanted);
}

}  // namespace game

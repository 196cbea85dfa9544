#include "game/shell/MainMenuEnable.h"

namespace game {

void MainMenuEnable::OnActivate() { Apply(true); }
void MainMenuEnable::OnDeactivate() { Apply(false); }

void MainMenuEnable::Apply(bool live) {
  // During a scene unload the others may already be gone.
  if (auto* o = liveGarage.Get()) o->SetActive(live);
  if (auto* o = garage.Get()) o->SetActive(!live);
  if (auto* o = garageCam.Get()) o->SetActive(!live);
}

}  // namespace game

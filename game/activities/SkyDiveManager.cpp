#include "game/activities/SkyDiveManager.h"

#include "engine/scene/SceneObject.h"
#include "game/session/MainManager.h"
#include "kits/third_person/ThirdPersonCamera.h"

namespace game {

engine::Handle<SkyDiveManager> SkyDiveManager::instance;

void SkyDiveManager::OnSceneStart() { StartSequence(Intro()); }

engine::Sequence SkyDiveManager::Intro() {
  co_await engine::WaitSeconds{introSeconds};
  StopCityIntroCutscene();
}

void SkyDiveManager::StopCityIntroCutscene() {
  if (introDone) return;
  MainManager* main = MainManager::instance.Get();
  if (main == nullptr) return;
  if (kits::ThirdPersonCamera* cam = main->robotCam.Get()) {
    cam->Owner().SetActive(true);
    cam->SetEnabled(true);
  }
  main->InitializeGame();
  main->StartSequence(main->hideObjectiveWindow());
  introDone = true;
}

}  // namespace game

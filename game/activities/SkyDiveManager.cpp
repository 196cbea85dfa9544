#include "game/activities/SkyDiveManager.h"

#include "engine/scene/SceneObject.h"
#include "engine/sequence/CutscenePlayer.h"
#include "game/session/MainManager.h"
#include "game/session/TimelineController.h"
#include "kits/third_person/ThirdPersonCamera.h"

namespace game {

engine::Handle<SkyDiveManager> SkyDiveManager::instance;

void SkyDiveManager::OnSceneStart() {
  // The first three career levels open with their cutscene.
  if (engine::CutscenePlayer* cutscene = TimelineController::LevelCutscene()) cutscene->Owner().SetActive(true);
  StartSequence(Intro());
}

engine::Sequence SkyDiveManager::Intro() {
  co_await engine::WaitSeconds{introSeconds};
  // The cutscene's end puts the robot down itself (or shows the aircraft, whose flight is
  // still to come: then the hold's end does).
  while (TimelineController::IsIntroPlaying()) co_await engine::NextFrame{};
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

#include "game/shell/SplashSceneHandler.h"

#include "engine/scene/Runtime.h"
#include "engine/time/Time.h"

namespace game {

void SplashSceneHandler::OnSceneStart() {
  _isLoading = true;
  // The platform's default frame rate is what the runtime already runs at.
  StartSequence(LoadingSteps());
}

void SplashSceneHandler::OnFrame() {
  if (!_isLoading) return;
  engine::Slider& bar = *_slider;
  bar.SetValue(bar.Value() + fillSpeed * engine::Time::DeltaTime());
  if (bar.Value() >= bar.MaxValue()) _isLoading = false;
}

engine::Sequence SplashSceneHandler::LoadingSteps() {
  // The texts are for show; nothing is loaded while they run.
  loadingText->SetText("Downloading Asset...");
  co_await engine::WaitSeconds{1.0};
  loadingText->SetText("Initializing Data...");
  co_await engine::WaitSeconds{2.0};
  loadingText->SetText("Compiling Textures...");
  co_await engine::WaitSeconds{3.0};
  loadingText->SetText("Loading Scene...");
  co_await engine::WaitSeconds{5.0};
  engine::Runtime::Current().Scenes().Load(kMainMenuScene);
}

}  // namespace game

#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

// The opening scene: fills a bar and steps through four loading texts, then loads the main
// menu 11 s after the scene started, whatever the bar shows.
class SplashSceneHandler : public engine::Component {
 public:
  static constexpr int kMainMenuScene = 1;

  engine::Handle<engine::Slider> _slider;  ///< its maximum is set in the scene
  float fillSpeed = 1.0f;                  ///< bar units per second
  engine::Handle<engine::Text> loadingText;
  bool _isLoading = false;

  void OnSceneStart() override;
  void OnFrame() override;

 private:
  engine::Sequence LoadingSteps();
};

}  // namespace game

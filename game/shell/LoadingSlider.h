#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/sequence/Sequence.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

// Decorative loading bar: each time its panel is shown the bar runs from 0 to 1 in 3 s of game
// time and the percentage counts up to 100 in 4 s of real time (so it also counts while the
// game is paused). The count is never reset, so a second showing reads "100%" at once.
class LoadingSlider : public engine::Component {
 public:
  static constexpr double kBarSeconds = 3.0;
  static constexpr double kCountSeconds = 4.0;

  engine::Handle<engine::Slider> _fillBar;  ///< optional
  engine::Handle<engine::Text> PercentagText;
  int startValue = 0;

  void OnActivate() override;
  void OnDeactivate() override;

 private:
  engine::Sequence FillBar();
  engine::Sequence CountUp();
  void ShowPercentage();
};

}  // namespace game

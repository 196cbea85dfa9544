/*
 * Starts two independent per-frame sequences on activation: one moves the bar, if there is one,
 * and the other counts up the text. Neither looks at real loading progress.
 */
#include "game/shell/LoadingSlider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/NumberFormat.h"
#include "engine/time/Time.h"

namespace game {

void LoadingSlider::OnActivate() {
  if (_fillBar) {
    _fillBar->SetValue(0.0f);
    StartSequence(FillBar());
  }
  StartSequence(CountUp());
}

void LoadingSlider::OnDeactivate() {
  if (engine::Slider* bar = _fillBar.Get()) bar->SetValue(0.0f);
}

engine::Sequence LoadingSlider::FillBar() {
  double elapsed = 0.0;
  while (elapsed < kBarSeconds) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::DeltaTime();
    if (engine::Slider* bar = _fillBar.Get()) {
      // The last frame usually oversteps the duration; the cap keeps the bar at exactly 1.
      bar->SetValue(static_cast<float>(std::min(1.0, elapsed / kBarSeconds)));
    }
  }
}

engine::Sequence LoadingSlider::CountUp() {
  const int from = startValue;
  double elapsed = 0.0;
  ShowPercentage();
  while (elapsed < kCountSeconds) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::UnscaledDeltaTime();
    double t = std::min(1.0, elapsed / kCountSeconds);
    // The count runs from the value it started with: from 40, halfway through gives 40 + 60 * 0.5
    // = 70. At t = 1 it lands on 100.
    startValue = static_cast<int>(std::lround(from + (100 - from) * t));
    ShowPercentage();
  }
}

void LoadingSlider::ShowPercentage() { PercentagText->SetText(engine::FormatInt(startValue) + "%"); }

}  // namespace game

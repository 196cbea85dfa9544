/*
 * Counts frames and turns the count into a rate once per interval; between updates the text
 * repeats the last rate.
 */
#include "game/decor/FPSCount.h"

#include "engine/core/NumberFormat.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace game {

void FPSCount::OnCreate() {
  engine::SurviveLoads(Owner());
  lastInterval = engine::Time::RealSinceStart();
  frames = 0;
}

void FPSCount::OnFrame() {
  ++frames;
  const double now = engine::Time::RealSinceStart();
  if (now > lastInterval + updateInterval) {
    // Divides by the time really elapsed: 31 frames in 0.52 s give about 59.6.
    fps = static_cast<float>(frames / (now - lastInterval));
    frames = 0;
    lastInterval = now;
  }
  if (engine::Text* text = fpsText.Get()) text->SetText(engine::FormatFloat(fps));
}

}  // namespace game

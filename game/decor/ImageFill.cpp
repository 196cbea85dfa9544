/*
 * Moves an image's fill up and down between 0 and 1, with isFill holding the direction.
 */
#include "game/decor/ImageFill.h"

#include "engine/time/Time.h"

namespace game {

void ImageFill::OnFrame() {
  engine::Image* image = fillImage.Get();
  if (image == nullptr) return;
  const float step = fillValue * fillSpeed * engine::Time::DeltaTime();
  float amount = image->FillAmount() + (isFill ? step : -step);
  if (isFill && amount >= 1.0f) {
    // With a step of 0.05, 0.98 is cut to 1 and the next frame shows 0.95.
    amount = 1.0f;
    isFill = false;
  } else if (!isFill && amount <= 0.0f) {
    amount = 0.0f;
    isFill = true;
  }
  image->SetFillAmount(amount);
}

}  // namespace game

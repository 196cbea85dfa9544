/*
 * Runs the respawn wait on two tracks that ActivateFader starts together: CountDown steps the
 * seconds and closes the panel, while OnFrame drains the ring. They end independently, counting_
 * marking the first and IsRespawning the second. With the default count of 3 both last about 4 s,
 * as the full ring loses 0.25 a second.
 */
#include "game/missions/Fader.h"

#include <algorithm>

#include "engine/core/NumberFormat.h"
#include "engine/scene/SceneObject.h"
#include "engine/sequence/Sequence.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

namespace {

void Show(const engine::Handle<engine::SceneObject>& o, bool shown) {
  if (engine::SceneObject* object = o.Get()) object->SetActive(shown);
}

}  // namespace

void Fader::OnSceneStart() {
  // Saved before any countdown lowers FaderTimer; CountDown restores the count from here.
  TempTimer = FaderTimer;
  ShowCount(TempTimer);
}

void Fader::ActivateFader() {
  if (counting_) return;
  Show(faderPanel, true);
  if (engine::Image* ring = RespawnImage.Get()) ring->SetFillAmount(1.0f);
  IsRespawning = true;
  counting_ = true;
  StartSequence(CountDown());
}

void Fader::OnFrame() {
  if (!IsRespawning) return;
  engine::Image* ring = RespawnImage.Get();
  if (ring == nullptr || ring->FillAmount() <= 0.0f) {
    IsRespawning = false;
    return;
  }
  ring->SetFillAmount(std::max(0.0f, ring->FillAmount() - kRingEmptyingPerSecond * engine::Time::DeltaTime()));
}

engine::Sequence Fader::CountDown() {
  for (;;) {
    co_await engine::WaitSeconds{1.0};
    // Tested before the decrement, so 0 stays on screen for a second: a count of 3 shows 2, 1, 0
    // and ends on the fourth wait.
    if (FaderTimer <= 0) break;
    FaderTimer -= 1;
    ShowCount(FaderTimer);
  }
  FaderTimer = TempTimer;
  Show(faderPanel, false);
  ShowCount(TempTimer);
  Show(PlayerControls, true);
  counting_ = false;
}

void Fader::ShowCount(int value) {
  if (engine::Text* text = FaderTimerText.Get()) text->SetText(engine::FormatInt(value));
}

}  // namespace game

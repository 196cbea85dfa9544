/*
 * Puts the presenter's ad card between the player and the game. OnInput advances the card and
 * hands it a press before clearing the input the game would read. Compose rebuilds the picture in
 * composed_, and the pointer it returns shows that picture until the next call.
 */
#include "app/AdCardSystem.h"

#include "engine/input/InputState.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/UiSystem.h"
#include "sdk/AdsSdk.h"
#include "sdk/CardAdPresenter.h"

namespace app {

AdCardSystem::AdCardSystem(std::shared_ptr<sdk::CardAdPresenter> presenter, std::shared_ptr<sdk::AdsSdk> ads)
    : presenter_(std::move(presenter)), ads_(std::move(ads)) {}

void AdCardSystem::OnInput() {
  engine::InputState& input = engine::InputState::Current();
  presenter_->Update(engine::Runtime::Current().TimeNow().unscaledDelta);
  if (!presenter_->IsShowing()) return;
  if (input.GetPointerDown(0)) {
    presenter_->Click(input.PointerPosition(), input.ScreenWidth(), input.ScreenHeight());
  }
  // The card covers the game: this frame's presses and key strokes were meant for it.
  input.BeginFrame();
}

bool AdCardSystem::Showing() const { return presenter_->IsShowing(); }

// No click is tried while seconds remain. At zero the button's centre is clicked: for corners (10,
// 20) and (30, 40), that is (20, 30).
bool AdCardSystem::CloseWhenFinished() {
  if (!presenter_->IsShowing()) return false;
  if (presenter_->SecondsLeft() > 0.0) return true;
  engine::InputState& input = engine::InputState::Current();
  const engine::UiDrawList::Rect close = sdk::CardAdPresenter::CloseButton(input.ScreenWidth(), input.ScreenHeight());
  presenter_->Click((close.min + close.max) * 0.5f, input.ScreenWidth(), input.ScreenHeight());
  return presenter_->IsShowing();
}

const engine::UiDrawList* AdCardSystem::Compose() {
  engine::InputState& input = engine::InputState::Current();
  // Starting again from the UI's own list keeps the last frame's ads from piling up.
  composed_ = engine::UiSystem::Current().DrawList();
  sdk::CardAdPresenter::DrawBanners(ads_->Banners(), composed_, input.ScreenWidth(), input.ScreenHeight());
  presenter_->Draw(composed_, input.ScreenWidth(), input.ScreenHeight());
  return &composed_;
}

}  // namespace app

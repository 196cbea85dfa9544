/*
 * Plays a full-screen ad as a countdown card and places banner placeholders, adding quads and text
 * to a draw list. Present stores the card with its close callback, Update counts the remaining
 * seconds down, and Draw shows them. A click on the close button ends the card and reports whether
 * the countdown had reached zero. Running out of time does not close the card; it stays up until
 * that click or the next Present.
 */
#include "sdk/CardAdPresenter.h"

#include <cmath>
#include <string>

#include "sdk/BannerView.h"

namespace sdk {

namespace {
engine::UiDrawList::Quad Fill(engine::UiDrawList::Rect rect, engine::Vector4 colour, float fill = 1.0f,
                              float cornerRadius = 0.0f) {
  return engine::UiDrawList::Quad{rect, colour, std::string(), fill, cornerRadius};
}
}  // namespace

void CardAdPresenter::Present(const AdCard& card, std::function<void(bool)> onClose) {
  // One card at a time: a card still up is closed early by the next one.
  if (current_) {
    // Moved out first because reset destroys the stored callback; the call then runs with no card
    // showing.
    auto previous = std::move(current_->onClose);
    current_.reset();
    if (previous) previous(false);
  }
  // A card of zero seconds starts out finished, so closing it at once counts as watched.
  current_ = Showing{card, card.seconds, std::move(onClose)};
}

void CardAdPresenter::Update(double realDeltaSeconds) {
  // The negated comparison turns away NaN along with zero and negative deltas.
  if (!current_ || !(realDeltaSeconds > 0.0)) return;
  // Clamped at zero: 0.3 seconds left and a delta of 0.5 give 0, which keeps the progress fraction
  // in Draw from passing 1.
  current_->secondsLeft = std::max(0.0, current_->secondsLeft - realDeltaSeconds);
}

engine::UiDrawList::Rect CardAdPresenter::CloseButton(int screenWidth, int /*screenHeight*/) {
  // A square of 56 pixels, 16 in from the top and right edges: on a screen 1080 wide it spans x
  // 1008 to 1064 and y 16 to 72.
  float w = static_cast<float>(screenWidth);
  return {{w - 72.0f, 16.0f}, {w - 16.0f, 72.0f}};
}

bool CardAdPresenter::Click(const engine::Vector2& position, int screenWidth, int screenHeight) {
  if (!current_) return false;
  auto button = CloseButton(screenWidth, screenHeight);
  // Edges count as hits. Draw takes its rectangle from CloseButton too, so both need the same
  // screen size for the picture and the hit area to agree.
  bool onButton = position.x >= button.min.x && position.x <= button.max.x && position.y >= button.min.y &&
                  position.y <= button.max.y;
  if (onButton) {
    bool watched = current_->secondsLeft <= 0.0;
    // The card is cleared before the callback runs, so the callback can present a new card without
    // this method wiping it afterwards.
    auto onClose = std::move(current_->onClose);
    current_.reset();
    if (onClose) onClose(watched);
  }
  return true;  // the card covers the screen: nothing under it gets the click
}

void CardAdPresenter::Draw(engine::UiDrawList& list, int screenWidth, int screenHeight) const {
  if (!current_) return;
  float w = static_cast<float>(screenWidth);
  float h = static_cast<float>(screenHeight);
  list.AddQuad(Fill({{0.0f, 0.0f}, {w, h}}, {0.08f, 0.09f, 0.12f, 0.97f}));
  list.AddQuad(Fill({{w * 0.2f, h * 0.25f}, {w * 0.8f, h * 0.7f}}, {0.9f, 0.55f, 0.1f, 1.0f}, 1.0f, 12.0f));
  const char* kind = current_->card.kind == FullScreenAdKind::Interstitial ? "Advertisement" : "Rewarded video";
  list.AddText({{{w * 0.2f, h * 0.4f}, {w * 0.8f, h * 0.5f}}, kind, 40.0f, {1.0f, 1.0f, 1.0f, 1.0f},
                engine::UiDrawList::Align::Center});
  std::string status;
  if (current_->secondsLeft > 0.0) {
    // Rounded up, so 2.1 seconds reads as 3 and the label does not show 0 while time remains.
    int left = static_cast<int>(std::ceil(current_->secondsLeft));
    status = IsRewardedKind(current_->card.kind) ? "Reward in " + std::to_string(left) + " s"
                                                 : "Ends in " + std::to_string(left) + " s";
  } else {
    status = IsRewardedKind(current_->card.kind) ? "Reward earned" : "Ad finished";
  }
  list.AddText({{{w * 0.2f, h * 0.75f}, {w * 0.8f, h * 0.82f}}, status, 28.0f, {1.0f, 1.0f, 1.0f, 1.0f},
                engine::UiDrawList::Align::Center});
  // Progress of the countdown along the bottom.
  float done = current_->card.seconds > 0.0
                   ? static_cast<float>(1.0 - current_->secondsLeft / current_->card.seconds)
                   : 1.0f;
  // With a 30 second card and 7.5 seconds left, done is 0.75; a card without a duration shows a
  // full bar.
  list.AddQuad(Fill({{0.0f, h - 8.0f}, {w, h}}, {1.0f, 1.0f, 1.0f, 0.8f}, done));
  auto button = CloseButton(screenWidth, screenHeight);
  list.AddQuad(Fill(button, {0.2f, 0.2f, 0.2f, 0.9f}, 1.0f, 28.0f));
  list.AddText({button, "X", 32.0f, {1.0f, 1.0f, 1.0f, 1.0f}, engine::UiDrawList::Align::Center});
}

void CardAdPresenter::DrawBanners(const std::vector<std::shared_ptr<BannerView>>& banners, engine::UiDrawList& list,
                                  int screenWidth, int screenHeight) {
  float sw = static_cast<float>(screenWidth);
  float sh = static_cast<float>(screenHeight);
  for (const auto& banner : banners) {
    if (!banner || !banner->IsVisible()) continue;
    float w = static_cast<float>(banner->Size().width);
    float h = static_cast<float>(banner->Size().height);
    engine::Vector2 at{static_cast<float>(banner->X()), static_cast<float>(banner->Y())};
    // The position code replaces the x, y start value only for views without a custom position. A
    // 320 by 50 banner with code 1 on a 1080 by 1920 screen lands at 380, 1870.
    if (!banner->UsesCustomPosition()) switch (banner->PositionCode()) {
      case 0: at = {(sw - w) * 0.5f, 0.0f}; break;             // top
      case 1: at = {(sw - w) * 0.5f, sh - h}; break;           // bottom
      case 2: at = {0.0f, 0.0f}; break;                        // top left
      case 3: at = {sw - w, 0.0f}; break;                      // top right
      case 4: at = {0.0f, sh - h}; break;                      // bottom left
      case 5: at = {sw - w, sh - h}; break;                    // bottom right
      case 6: at = {(sw - w) * 0.5f, (sh - h) * 0.5f}; break;  // centre
      // An unknown code falls back to the top left corner.
      default: at = {0.0f, 0.0f}; break;
    }
    engine::UiDrawList::Rect rect{at, at + engine::Vector2{w, h}};
    list.AddQuad(Fill(rect, {0.95f, 0.95f, 0.85f, 1.0f}));
    list.AddText({rect, "Ad", 18.0f, {0.2f, 0.2f, 0.2f, 1.0f}, engine::UiDrawList::Align::Center});
  }
}

}  // namespace sdk

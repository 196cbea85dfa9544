#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiDrawList.h"
#include "sdk/AdPresenter.h"

namespace sdk {

class BannerView;

// The window's ad presenter: a shown full-screen ad is a card over the whole screen with a
// countdown and a close button. Closing before the countdown ends counts as closing early.
// Main thread only: the window front end calls Update, Click and Draw once a frame.
class CardAdPresenter final : public AdPresenter {
 public:
  void Present(const AdCard& card, std::function<void(bool watchedToEnd)> onClose) override;

  bool IsShowing() const { return current_.has_value(); }
  double SecondsLeft() const { return current_ ? current_->secondsLeft : 0.0; }
  void Update(double realDeltaSeconds);
  // A click or tap at a screen position (pixels, origin top-left); true when it hit the card.
  bool Click(const engine::Vector2& position, int screenWidth, int screenHeight);
  // Appends the card (if one is showing) on top of whatever is in the list.
  void Draw(engine::UiDrawList& list, int screenWidth, int screenHeight) const;
  // Appends a placeholder for every visible banner view, placed by its position code or x, y.
  static void DrawBanners(const std::vector<std::shared_ptr<BannerView>>& banners, engine::UiDrawList& list,
                          int screenWidth, int screenHeight);

  static engine::UiDrawList::Rect CloseButton(int screenWidth, int screenHeight);

 private:
  struct Showing {
    AdCard card;
    double secondsLeft;
    std::function<void(bool)> onClose;
  };
  std::optional<Showing> current_;
};

}  // namespace sdk

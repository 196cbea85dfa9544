#pragma once
#include <memory>

#include "engine/scene/RuntimeSystem.h"
#include "engine/ui/UiDrawList.h"

namespace sdk {
class AdsSdk;
class CardAdPresenter;
}  // namespace sdk

namespace app {

// The window's full-screen ad card: counts it down, takes the clicks meant for it (the game
// underneath gets no input while it shows), and draws it with the banners over the game's UI.
// Added before the first scene so its input pass runs before the UI's.
class AdCardSystem : public engine::RuntimeSystem {
 public:
  AdCardSystem(std::shared_ptr<sdk::CardAdPresenter> presenter, std::shared_ptr<sdk::AdsSdk> ads);

  void OnInput() override;
  bool Showing() const;
  // What a player does once the countdown ends: press the close button (the autoplay bot in
  // the window). True while a card is still in the way.
  bool CloseWhenFinished();
  // The game's UI with the banners and the card on top, for the window.
  const engine::UiDrawList* Compose();

 private:
  std::shared_ptr<sdk::CardAdPresenter> presenter_;
  std::shared_ptr<sdk::AdsSdk> ads_;
  engine::UiDrawList composed_;
};

}  // namespace app

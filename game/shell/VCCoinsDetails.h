#pragma once
#include <string>

#include "engine/scene/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace game {

// One video reward card of the video-coin screen.
struct VCCoinsDetails {
  std::string Name;
  engine::Handle<engine::Text> RemainingAdsText;  ///< videos watched, as count/cycle
  engine::Handle<engine::Button> BuyButton;       ///< asks for the card's next video
};

}  // namespace game

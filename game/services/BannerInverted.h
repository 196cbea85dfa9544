#pragma once
#include "engine/scene/Component.h"

namespace game {

// On a panel that must not carry the medium-rectangle banner: opening it hides the rectangle;
// opening or closing it re-shows the adaptive banner.
class BannerInverted : public engine::Component {
 public:
  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace game

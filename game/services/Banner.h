#pragma once
#include "engine/scene/Component.h"

namespace game {

// On a panel that wants the medium-rectangle banner: while it is open the rectangle shows at
// rectBannerPos; opening or closing it re-shows the adaptive banner.
class Banner : public engine::Component {
 public:
  int rectBannerPos = 4;  ///< position code, configured per panel

  void OnActivate() override;
  void OnDeactivate() override;
};

}  // namespace game

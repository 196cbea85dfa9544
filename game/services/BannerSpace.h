#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {
class Canvas;
}

namespace game {

// The strip at the top of the screen that the adaptive banner fills. While the strip is shown,
// the listed canvases lay out below it, so the banner never covers a control; hidden (no
// network, so no ads), they take the whole screen again. The strip sits on a canvas laid out
// in pixels and keeps itself as tall as the banner.
class BannerSpace : public engine::Component {
 public:
  std::vector<engine::Handle<engine::Canvas>> canvases;  ///< configured: the screens below the strip

  void OnActivate() override;
  void OnLateFrame() override;
  void OnDeactivate() override;

  // Pixels the adaptive banner takes on a screen this wide: its slot's height, or the height
  // the slot will have.
  static float BannerHeight(int screenWidth);

 private:
  void Update();
  void Reserve(float pixels);
  bool fromSlot_ = false;  // the slot's size is known and fixed from then on
  int framesSinceLook_ = 0;
};

}  // namespace game

#pragma once
#include "engine/scene/Component.h"

namespace game {

// On a camera: while the camera is inside a trigger tagged "Water", its water fog filter is on
// (the tint, the short fog and the sway of a view under water); it goes off again on leaving.
// Only the camera the game draws from looks.
class SwimHandler : public engine::Component {
 public:
  void OnLateFrame() override;
  void OnDeactivate() override;

  bool Underwater() const { return underwater_; }

 private:
  void Set(bool underwater);

  bool underwater_ = false;
};

}  // namespace game

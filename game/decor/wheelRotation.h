#pragma once
#include "engine/scene/Component.h"

namespace game {

// Rolls a decorative wheel ten degrees a frame about its own X axis, whatever the frame's length.
class wheelRotation : public engine::Component {
 public:
  void OnFrame() override;
};

}  // namespace game

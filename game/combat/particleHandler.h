#pragma once
#include "engine/scene/Component.h"

namespace game {

// An effect that comes back by itself: hidden, it shows again `time` seconds later.
class particleHandler : public engine::Component {
 public:
  float time = 0.0f;

  particleHandler();
  void OnDeactivate() override;
};

}  // namespace game

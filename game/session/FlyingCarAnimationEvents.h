#pragma once
#include "engine/scene/Component.h"

namespace game {

// On the flying car: the event at the end of its folding animation lands the car.
class FlyingCarAnimationEvents : public engine::Component {
 public:
  FlyingCarAnimationEvents();
  void OnTransformToNormalCarComplete();
};

}  // namespace game

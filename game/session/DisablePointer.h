#pragma once
#include "engine/scene/Component.h"

namespace game {

// On each of the dragon's flight hints: hides its own object 10 s after it is shown.
class DisablePointer : public engine::Component {
 public:
  float seconds = 10.0f;

  DisablePointer();
  void OnActivate() override;
};

}  // namespace game

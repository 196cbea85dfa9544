#pragma once
#include "engine/scene/Component.h"

namespace game {

// On a player form: while it is shown, the city spawner builds the city round it (the traffic
// controller's player becomes this object).
class AiTargetAssigner : public engine::Component {
 public:
  void OnActivate() override;
};

}  // namespace game

#pragma once
#include "engine/scene/Component.h"

namespace game {

// Lets its object go free of its parent when switched on (an effect that must stay where it
// was spawned while the spawner moves on).
class DestroyParent : public engine::Component {
 public:
  void OnActivate() override;
};

}  // namespace game

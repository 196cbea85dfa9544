#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

class DragonSpawner;

// On a dragon put up by a spawner: which spawner, for whoever ends its flight.
class DeadDragon final : public engine::Component {
 public:
  engine::Handle<DragonSpawner> dragonSpawner;
};

}  // namespace game

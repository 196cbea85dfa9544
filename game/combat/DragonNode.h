#pragma once
#include "engine/scene/Component.h"

namespace game {

// Marks a place the city spawner may put a dragon down (when nothing stands near it).
class DragonNode final : public engine::Component {};

}  // namespace game

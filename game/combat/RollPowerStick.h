#pragma once
#include "engine/scene/Component.h"

namespace game {

// Marks the stick of the rolling shot in the fighting mode's scene data; it does nothing itself.
class RollPowerStick : public engine::Component {};

}  // namespace game

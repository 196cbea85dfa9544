#pragma once

namespace game {

// The robot's two pairs of arm guns.
enum class GunsTypeToChange { Gattling = 0, ConstantBeam = 1 };

}  // namespace game

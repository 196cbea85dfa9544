#pragma once

namespace game {

// The kind of enemy a damage receiver is, for the points its kill is worth.
enum class EnemyType : int { Summer_Enemy = 0, Winter_Enemy = 1 };

}  // namespace game

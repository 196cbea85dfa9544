#pragma once
#include "engine/core/Math.h"

namespace engine {
class SceneObject;
}  // namespace engine

namespace content {

// The coin burst of the city's HUD: coins that appear round the middle of the screen and fly
// into the coin counter, whose background pulses as they land. `corner` is the group the
// counter (`coins`, with its icon "CoinsIcon") sits in; the coins fly inside the same group,
// from round `middle`, the middle of the screen in the group's own units.
// Also the older float coin counter, whose level-start bonus plays a burst, and a loot box
// beside the counter that opens as the level starts and pays the coins it shows.
class CoinBurstHud {
 public:
  static constexpr const char* kCoinTemplate = "HudCoin";
  static constexpr int kLootBoxCoins = 50;
  static void Build(engine::SceneObject& corner, engine::SceneObject& coins, const engine::Vector2& middle);
};

}  // namespace content

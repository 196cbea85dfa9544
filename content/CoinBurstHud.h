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
// Also the older float coin counter, whose level-start bonus plays a burst.
class CoinBurstHud {
 public:
  static constexpr const char* kCoinTemplate = "HudCoin";
  static void Build(engine::SceneObject& corner, engine::SceneObject& coins, const engine::Vector2& middle);
};

}  // namespace content

/*
 * Builds a loot box from plain UI blocks and hands its parts to a LootBoxHandler on the same
 * object. There are three groups, the closed box, the coin with its reward text, and the confetti;
 * the last two start hidden, and the handler gets a pointer to each so it can switch them in turn.
 */
#include "content/LootBoxBuilder.h"

#include <string>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiIconShape.h"
#include "game/economy/LootBoxHandler.h"

namespace content {

using B = UiBuilder;
using engine::SceneObject;
using engine::Vector4;

SceneObject& LootBoxBuilder::Build(SceneObject& parent, UiBuilder::Box place, int reward, bool unscaledTime) {
  SceneObject& box = B::Group(parent, "LootBox", place);
  auto& handler = box.AddComponent<game::LootBoxHandler>();
  handler.reward = reward;
  handler.unscaledTime = unscaledTime;
  SceneObject& closed = B::Group(box, "SnowBoxContainer", {0, 0, 48, 48});
  B::Block(closed, "BoxBody", {0, -6, 40, 30}, Vector4(0.75f, 0.2f, 0.2f, 1.0f));
  B::Block(closed, "BoxLid", {0, 14, 46, 10}, Vector4(0.9f, 0.3f, 0.3f, 1.0f));
  B::Block(closed, "BoxRibbon", {0, 0, 8, 48}, Vector4(1.0f, 0.85f, 0.2f, 1.0f));
  handler.snowBoxContainer = &closed;
  SceneObject& coinsOut = B::Group(box, "CoinParticle", {0, 0, 48, 48});
  B::Icon(coinsOut, "LootCoin", engine::UiIconShape::kCoin, {0, 30, 28, 28});
  // Empty until the reward is known to the handler. Being in the coin group, the text appears and
  // disappears with the coin.
  handler.rewardText = &B::Label(coinsOut, "LootBoxRewardText", "", {0, -42, 100, 30}, 24.0f, B::kAccent);
  coinsOut.SetActive(false);
  handler.coinParticle = &coinsOut;
  SceneObject& confetti = B::Group(box, "ConfettiParticle", {0, 0, 48, 48});
  const Vector4 colours[] = {{1.0f, 0.3f, 0.3f, 1.0f}, {0.3f, 0.8f, 1.0f, 1.0f}, {1.0f, 0.9f, 0.2f, 1.0f},
                             {0.5f, 1.0f, 0.4f, 1.0f}, {1.0f, 0.5f, 0.9f, 1.0f}};
  for (int i = 0; i < 10; ++i) {
    // A fixed scatter that looks random but is the same each time: x stays within -30 to 29 and y
    // within -10 to 39. Piece 1 lands at (7, 13), piece 2 at (-16, 36).
    const float x = static_cast<float>((i * 37) % 60 - 30), y = static_cast<float>((i * 23) % 50 - 10);
    // Ten pieces over five colours use each colour twice.
    B::Block(confetti, "Confetti" + std::to_string(i), {x, y, 7, 7}, colours[i % 5]);
  }
  confetti.SetActive(false);
  handler.confettiParticle = &confetti;
  return box;
}

}  // namespace content

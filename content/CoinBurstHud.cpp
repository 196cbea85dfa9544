#include "content/CoinBurstHud.h"

#include "content/UiBuilder.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiIconShape.h"
#include "game/economy/CoinsGenerator.h"
#include "game/economy/EconomyHandler.h"
#include "game/economy/MoveCoins.h"
#include "game/economy/topBAr.h"
#include "kits/ui_animation/UiPanelAnimation.h"

namespace content {

using B = UiBuilder;

namespace {

constexpr float kCoinSize = 34.0f;
// Canvas units a second: the way from the middle of the screen to the counter takes about
// 0.7 s, inside the coin's one second of flight.
constexpr float kCoinSpeed = 900.0f;

void RegisterCoin() {
  engine::ObjectTemplates& templates = engine::Runtime::Current().Templates();
  if (templates.Has(CoinBurstHud::kCoinTemplate)) return;
  templates.Register(CoinBurstHud::kCoinTemplate, [](engine::SceneObject& root) {
    // The root is the element itself, so the generator's local position places it.
    root.AddComponent<engine::RectTransform>().SetSizeDelta(engine::Vector2(kCoinSize));
    auto& image = root.AddComponent<engine::Image>(engine::Vector4(1.0f));
    image.SetSprite(std::string(engine::UiIconShape::kCoin));
    image.SetRaycastTarget(false);
    root.AddComponent<game::MoveCoins>().speed = kCoinSpeed;
  });
}

}  // namespace

void CoinBurstHud::Build(engine::SceneObject& corner, engine::SceneObject& coins, const engine::Vector2& middle) {
  RegisterCoin();
  auto& pulse = coins.AddComponent<kits::UiPanelAnimation>();
  pulse.SetHideWhenOut(false);
  // Drawn over the counter: the coins go in after it among the corner's children.
  engine::SceneObject& burst = B::Group(corner, "CoinBurst", {0, 0, 1, 1});
  auto& generator = burst.AddComponent<game::CoinsGenerator>();
  generator.startingPosition = engine::Vector3(middle.x, middle.y, 0.0f);
  generator.randomDifference = 60.0f;
  generator.parent = &burst;
  generator.coin = {kCoinTemplate};
  if (engine::Transform* icon = coins.GetTransform().Find("CoinsIcon")) generator.endingPosition = &icon->Owner();
  auto& sound = burst.AddComponent<engine::AudioSource>();
  sound.playOnActivation = false;
  sound.volume = 0.4f;
  generator.audioSource = &sound;
  generator.coinClip = engine::AudioClip::Chirp("coin", 1300.0f, 1900.0f, 0.08f, engine::AudioClip::Wave::Sine, 0.3f);
  generator.coinBgAnimator = &pulse;
  burst.AddComponent<game::EconomyHandler>();
  // The counter follows the balance whoever pays into it (the loot box here, too).
  if (engine::Transform* text = coins.GetTransform().Find("CoinsText")) {
    coins.AddComponent<game::topBAr>().totalCash = text->Owner().GetComponent<engine::Text>();
  }
}

}  // namespace content

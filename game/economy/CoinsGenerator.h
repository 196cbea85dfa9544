#pragma once
#include <memory>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/ObjectTemplates.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace kits {
class UiPanelAnimation;
}  // namespace kits

namespace game {

// The coin burst: five coins spawned round a point, 0.2 s apart, each flying to the balance
// counter (MoveCoins), whose background pulses as they arrive. It only shows coins: whoever
// starts it has paid (or not) already.
class CoinsGenerator : public engine::Component {
 public:
  static constexpr int kCoinsPerBurst = 5;

  // Configured.
  engine::Vector3 startingPosition{0.0f};  ///< centre of the spawn square in the parent's space (x, y)
  engine::Handle<engine::SceneObject> endingPosition;  ///< where the coins fly to
  engine::Handle<engine::SceneObject> parent;          ///< parent of the spawned coins
  engine::TemplateRef coin;                            ///< carries a MoveCoins
  float randomDifference = 5.0f;                       ///< half-width of the spawn square
  float waitInGenerate = 0.2f;                         ///< seconds between two coins
  engine::Handle<engine::AudioSource> audioSource;
  std::shared_ptr<const engine::AudioClip> coinClip;
  engine::Handle<kits::UiPanelAnimation> coinBgAnimator;
  float speed = 5.0f;  ///< present, unused (the coin template sets the flight speed)
  int totalNumOfCoins = 0, TotCoins = 0;  ///< present, unused

  engine::Handle<engine::SceneObject> tempCoins;  ///< the coin spawned last

  // The first generator made; a later one never replaces a live one.
  static engine::Handle<CoinsGenerator> instance;
  static void ResetForTests() { instance.Reset(); }

  void Add();
  engine::Sequence InstentiateCoins();

  void OnCreate() override;
  void OnSceneStart() override;
};

}  // namespace game
